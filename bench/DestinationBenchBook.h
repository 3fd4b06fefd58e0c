/*
 * Builds the address book and the destination list that the list and picker benchmarks work on, in
 * memory and without a device image. LargeBook comes first, because LargeList takes its capacity
 * from the limits of that book. Those limits must leave room for kDestinations, since LargeList
 * goes on until the list counts that many. QuietPresenter stands in where a dialog needs someone
 * to answer its messages.
 */
#pragma once

// The largest address book of the destination-list benchmarks: 1000 dial entries, and a list of
// 300 destinations.
#include "core/book/DestinationRows.h"
#include "core/book/DialBook.h"
#include "core/messages/MessageCatalogue.h"

#include <string>

namespace dialmap::bench {

inline constexpr int kDials = 1000;
inline constexpr int kDestinations = 300;

// Answers every box with its first button, silently.
class QuietPresenter : public MessagePresenter {
public:
    MessageAnswer Present(const MessageRequest& request) override { return request.defaultAnswer; }
};

inline DialBook LargeBook() {
    DialBook book;
    book.limits.abbrCount = 256;
    book.limits.dialCount = kDials;
    book.limits.maxMembers = kDestinations;
    book.limits.memberListLen = 2 * kDestinations * 4;
    book.abbr.resize(256);
    book.dials.resize(kDials);
    // One array holds the classes of both lists, 256 + 1000 = 1256 slots, and is sized before the
    // loops below set them.
    book.classes.assign(256 + kDials, kClassNone);
    for (int k = 0; k < 256; ++k) {
        AbbrWorkRecord& r = book.abbr[size_t(k)];
        r.number = k;
        r.registered = 1;
        r.name = "Abbreviated " + std::to_string(k);
        r.faxNumber = "0311" + std::to_string(k);
        book.setAbbrClass(size_t(k), kClassAbbrNormal);
    }
    for (int d = 0; d < kDials; ++d) {
        DialWorkRecord& r = book.dials[size_t(d)];
        r.index = d;
        r.registered = 1;
        // Indexes 9, 19, 29 and so on become chains: 100 of the 1000 entries.
        r.kind = d % 10 == 9 ? kWorkChain : kWorkOneTouch;
        r.name = "Destination " + std::to_string(d + 1);
        r.number = r.kind == kWorkChain ? "0" : "0622" + std::to_string(d);
        book.setDialClass(size_t(d), r.kind == kWorkChain ? kClassChain : kClassOneTouch);
    }
    return book;
}

// 300 rows: dial entries, some behind chains, abbreviated entries and typed numbers.
inline DestinationList LargeList(const DialBook& book) {
    const ListCapacity cap = CapacityOf(book.limits);
    DestinationList list;
    for (int i = 0; list.destinationCount < kDestinations; ++i) {
        switch (i % 4) {
        case 0:
            AddToken(list, cap, TokenKind::Abbr, i % 256);
            break;
        case 1:
            AddTypedNumber(list, cap, "0451" + std::to_string(i));
            break;
        default:
            // Dial tokens run from 1 to 1000, one above the index in the book. For i = 7 this
            // gives 1 + 49 = 50, which is index 49 and so a chain.
            AddToken(list, cap, TokenKind::Dial, 1 + (i * 7) % kDials);
            break;
        }
    }
    return list;
}

} // namespace dialmap::bench
