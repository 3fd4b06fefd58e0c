#pragma once

#include "core/book/DestinationRows.h"
#include "core/book/DialBook.h"

#include <string>

namespace dialmap::testing {

// A small address book in hexadecimal numbering with an entry of every destination class:
//   abbreviated 0, 1 normal (1); 2 encryption with key (3); 3 encryption without key (2);
//   4 subaddress (4)
//   dial 1 to 5 and 7 one-touch (5); 6 encryption with key (3); 14 encryption without key (2);
//   8 and 9 chain dials ("0", "9"); 10 group (7) "E301E808E302E4555E30DE809E30D";
//   11 group of keyed members (9); 12 group of unkeyed members (8); 13 program dial (10)
inline DialBook SmallBook(bool strictDuplicates = true) {
    DialBook book;
    book.limits.abbrCount = 20;
    book.limits.dialCount = 32;
    book.limits.deviceFlag108_3 = strictDuplicates ? 1 : 0;
    book.abbr.resize(20);
    book.dials.resize(32);
    book.classes.assign(52, kClassNone);
    for (int k = 0; k < 20; ++k)
        book.abbr[size_t(k)].number = k;
    for (int d = 0; d < 32; ++d)
        book.dials[size_t(d)].index = d;
    const auto abbr = [&](int k, uint32_t cls, int mode) {
        AbbrWorkRecord& r = book.abbr[size_t(k)];
        r.registered = 1;
        r.name = "Abbr " + std::to_string(k);
        r.faxNumber = "0300" + std::to_string(k);
        r.dialMode = mode;
        if (mode == 1) {
            r.encKeyNo = "05";
            r.encBoxNo = "0012";
        }
        if (mode == 2)
            r.subAddress = "1234";
        book.setAbbrClass(size_t(k), cls);
    };
    abbr(0, kClassAbbrNormal, 0);
    abbr(1, kClassAbbrNormal, 0);
    abbr(2, kClassEncryptionKey, 1);
    abbr(3, kClassEncryptionNoKey, 1);
    abbr(4, kClassSubaddress, 2);
    const auto dial = [&](int number, int32_t kind, uint32_t cls, const std::string& text) {
        DialWorkRecord& r = book.dials[size_t(number - 1)];
        r.registered = 1;
        r.kind = kind;
        r.name = "Dial " + std::to_string(number);
        r.number = text;
        book.setDialClass(size_t(number - 1), cls);
    };
    for (int n : {1, 2, 3, 4, 5, 7})
        dial(n, kWorkOneTouch, kClassOneTouch, "0400" + std::to_string(n));
    dial(6, kWorkOneTouch, kClassEncryptionKey, "04006");
    book.dials[5].dialMode = 1;
    dial(14, kWorkOneTouch, kClassEncryptionNoKey, "04014");
    book.dials[13].dialMode = 1;
    dial(8, kWorkChain, kClassChain, "0");
    dial(9, kWorkChain, kClassChain, "9");
    dial(10, kWorkGroup, kClassGroup, "E301E808E302E4555E30DE809E30D");
    dial(11, kWorkGroup, kClassGroupKey, "E306");
    dial(12, kWorkGroup, kClassGroupNoKey, "E30E");
    dial(13, kWorkProgramFirst, kClassProgram, "E301");
    return book;
}

inline DestinationList ListOf(const std::string& text) {
    DestinationList list;
    SplitMemberList(text, list);
    return list;
}

} // namespace dialmap::testing
