/*
 * Builds a valid address book that a test can spoil in one place to see what a check reports. The
 * constructor loads the book from an image that holds one key, then registers entries directly in
 * the book, so the image does not contain them. Positions count from 0, whereas dial and chain
 * tokens use dial numbers counted from 1.
 */
#pragma once

#include "core/book/BookCheck.h"
#include "core/book/BoxBook.h"
#include "core/book/MemberTokens.h"
#include "core/image/DeviceImage.h"

#include "BoxTestImage.h"

#include <memory>
#include <string>

namespace dialmap::testing {

constexpr EntryRef AbbrAt(size_t k) {
    return {BookList::Abbr, k};
}
// Takes a position, so DialAt(0) refers to dial number 1.
constexpr EntryRef DialAt(size_t d) {
    return {BookList::Dial, d};
}
constexpr EntryRef RelayAt(size_t b) {
    return {BookList::RelayBox, b};
}

// A small book without a problem, on profile 3 with encryption: abbreviated 0 and 1 (1 in
// encryption mode with registered key 01), one-touch dial 1, chain dial 2, group dial 3 of
// abbreviated 0, chain 2 + dial 1, program dial 4 of abbreviated 0, relay box 1 sending to
// abbreviated 1 and reporting to abbreviated 0.
struct CheckTestBook {
    SwitchedImage f;
    std::unique_ptr<BoxBook> boxes = std::make_unique<BoxBook>();
    bool hex = true;

    CheckTestBook() {
        // The key must be in the image before the book is loaded from it, because abbreviated 1
        // refers to it as 01.
        PutKey(f.image, 0, "0123456789ABCDEF");
        LoadBoxBook(f.image, *boxes, false);
        // Must be set before the first token is made, since each token helper reads it.
        hex = f.image.layout().hexTokenIndex != 0;
        DialBook& b = boxes->book;
        Abbr(0, "ALPHA", "0311112222");
        Abbr(1, "BRAVO", "0322223333");
        b.abbr[1].dialMode = 1;
        b.abbr[1].encKeyNo = "01";
        b.abbr[1].encBoxNo = "0012";
        OneTouch(0, "CHARLIE", "0344445555");
        Dial(1, kWorkChain, "CHAIN", "0");
        // Position 2 is dial 3. The chain token names dial 2, set just above at position 1, and is
        // followed by the dial it leads into.
        Dial(2, kWorkGroup, "GROUP", Abbr(0) + Chain(2) + DialTok(1));
        Dial(3, kWorkProgramFirst, "PROGRAM", Abbr(0));
        RelayBoxWorkRecord& relay = b.relayBoxes[0];
        relay.registered = 1;
        relay.subAddress = "5555";
        relay.password = "1111";
        relay.destinations = Abbr(1);
        relay.reportSetting = 1;
        relay.reportList = Abbr(0);
    }

    DialBook& book() { return boxes->book; }
    // With one argument this returns a member token and registers nothing; the overload with three
    // arguments fills an entry. The token helpers dereference their result, so the number must be
    // one that has a token.
    std::string Abbr(int n) const { return *AbbrToken(n, hex); }
    std::string DialTok(int number) const { return *DialToken(number, hex); }
    std::string Chain(int number) const { return *ChainToken(number, hex); }

    void Abbr(size_t k, const std::string& name, const std::string& fax) {
        AbbrWorkRecord& r = book().abbr[k];
        r.registered = 1;
        r.name = name;
        r.faxNumber = fax;
    }
    void OneTouch(size_t d, const std::string& name, const std::string& fax) {
        Dial(d, kWorkOneTouch, name, fax);
    }
    // Sets four fields and leaves the rest as loaded, so a dial mode or key has to be assigned
    // separately.
    void Dial(size_t d, int32_t kind, const std::string& name, const std::string& number) {
        DialWorkRecord& r = book().dials[d];
        r.registered = 1;
        r.kind = kind;
        r.name = name;
        r.number = number;
    }
};

} // namespace dialmap::testing
