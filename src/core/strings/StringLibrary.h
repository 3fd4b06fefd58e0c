#pragma once

#include "core/platform/CodePage.h"

#include <string>
#include <string_view>

// The string library: every message, title, label and name table the program shows, in an
// English and a Japanese form. Texts are looked up by symbol, so a missing symbol is a build
// error. They are byte strings in the interface code page (CP932 for the Japanese interface),
// converted once per language from the UTF-8 sources and kept for the life of the process.
//
// Forms the callers rely on:
// - stScnFind holds one "%d" (the number of devices found);
// - szMES_IMP_OVERWRITE_NORMAL holds two "%d": the first and the last number overwritten;
// - szMES_IMP_OVERWRITE_MAX and szMES_IMP_OVERWRITE_ONLY_1 hold two "%d": in the Japanese
//   texts the start number then the count, in the English texts the count then the start number;
// - szMES_FLER_INVALID, szMES_FLER_NOTEXIST, szMES_FLER_INVALID_SEL and szMES_Q_SAVE_FILE are
//   appended to a file name or document title without a separator; szMES_Q_SEND_CHECK and
//   szMES_Q_DELDATA_REPAIR to a number, szMES_MOVE_NOT_NAMEABLE to an entry number;
// - FT_KVB, FT_FDT and FT_CSV are open-dialog filters "description|pattern|" (a caller that
//   appends one more "|" gets the classic double-bar end); EXT_KVB is the extension without dot;
// - the szMT_ texts are compared byte for byte with the rgszItems rows by the navigation tree:
//   a row equal to one of them is hidden or shown only while its data is present.

namespace dialmap {

// clang-format off
#define DIALMAP_STRING_SYMBOLS(X)                                                              \
    /* messages */                                                                             \
    X(szMES_DT_WRT_COMPLETION) X(szMES_TX_WARNING) X(szMES_DATA_INVALID)                       \
    X(szMES_FLER_DISKFULL) X(szMES_FLER_WRITE) X(szMES_FLER_INVALID) X(szMES_FLER_OPEN)        \
    X(szMES_FLER_TYPE) X(szMES_FLER_NOTEXIST) X(szMES_FLER_INVALID_SEL)                        \
    X(szMES_DIAL_NOT_SELECT) X(szMES_SEL_ER_ONLY_1) X(szMES_NOT_REG_DATA)                      \
    X(szMES_NOT_EDIT_DATA) X(szMES_NOT_REG_ENC) X(szMES_NOT_REGED_ENCKEY) X(szMES_NOT_REGED)   \
    X(szMES_NO_MORE_CHN) X(szMES_NO_MORE_REG) X(szMES_MAX_REG) X(szMES_EXCEEDS_MAX)            \
    X(szMES_ALREADY_REG) X(szMES_NOT_DEL_DATA) X(szMES_NOT_DEL_CHN) X(szMES_NOT_SEL_CHN)       \
    X(szMES_NOT_REG_CHN) X(szMES_INPUT_DEST_CHN) X(szMES_BUFF_OVER)                            \
    X(szMES_NOT_REGED_ENCKEY_NO) X(szMES_REGIST_BUFF_ITEM) X(szMES_IMP_SETNUMSEL)              \
    X(szMES_IMP_SETMENDATASP) X(szMES_IMP_SETMENDATA) X(szMES_IMP_SETFULLMENDATA)              \
    X(szMES_IMP_SETMENFULL) X(szMES_IMP_NOT_FLLIST) X(szMES_IMP_NOT_ADDLIST)                   \
    X(szMES_IMP_NOT_FLLADDLIST) X(szMES_IMP_NOT_DATA) X(szMES_IMP_NOT_PLURALDATA)              \
    X(szMES_IMP_MISS_FILE_VER) X(szMES_IMP_OVERWRITE_NORMAL) X(szMES_IMP_OVERWRITE_MAX)        \
    X(szMES_IMP_OVERWRITE_ONLY_1) X(szMES_Q_DELDATA) X(szMES_Q_CHNGDATA) X(szMES_Q_SAVE_FILE)  \
    X(szMES_Q_ONET_OVER_IMP) X(szMES_Q_SEND_CHECK) X(szMES_Q_DELDATA_REPAIR)                   \
    X(szMES_MOVE_NOT_NAMEABLE) X(szMES_PROG_NOT_EDITABLE)                                      \
    /* communication errors */                                                                 \
    X(ERR_STR_COMM_0) X(ERR_STR_COMM_1) X(ERR_STR_COMM_2) X(ERR_STR_COMM_3) X(ERR_STR_COMM_4)  \
    X(ERR_STR_COMM_5) X(ERR_STR_COMM_6)                                                        \
    /* column titles */                                                                        \
    X(stNo) X(stDestName) X(stFaxno) X(stSpeed) X(stMode) X(stEncKey) X(stEncBox) X(stSubAdrs) \
    X(stSubPass) X(stShChara) X(stTag) X(stFunc) X(stChnNo) X(stChnName) X(stDest)             \
    X(stBoxno) X(stEncryID) X(stEncryption) X(stPrtRx) X(stPcFax) X(stPage) X(stIPAddr)        \
    X(stHostName)                                                                              \
    /* relay box details */                                                                    \
    X(stPrtHere) X(stRepTx) X(stRepDest)                                                       \
    /* device search and start page */                                                         \
    X(stOffLine) X(stScannerRet) X(stChangeCnc) X(stSetDes) X(stOK) X(stEditBeg) X(stDataTsm)  \
    X(stSeaching) X(stScnFind) X(stScnNotFind) X(stScnFindFail)                                \
    /* import */                                                                               \
    X(stNoField) X(stNotSpec) X(stCSV) X(stFDT) X(stKVB) X(stImportRowLimit) X(stImportDone)   \
    /* document */                                                                             \
    X(ST_UNTITLED)                                                                             \
    /* tab and box titles */                                                                   \
    X(TAB_INC_ABBR) X(TAB_INC_ONET) X(TAB_INC_CHN) X(TAB_BOX_FCODE) X(TAB_BOX_CPHR)            \
    X(TAB_BOX_RLY) X(TAB_KANA) X(TAB_ALPHA) X(TAB_KIGOU) X(TTL_SEARCH_CHARA)                   \
    X(TTL_SETNUM_SEL_ABBR) X(TTL_SETNUM_SEL_1TCH)                                              \
    /* kind texts of program dials */                                                          \
    X(qq_kanri_cipher_tx) X(qq_kanri_fcd_tx)                                                   \
    /* navigation: texts compared with the rgszItems rows */                                   \
    X(szMT_12) X(szMT_21) X(szMT_22) X(szMT_23) X(szMT_24) X(szMT_25) X(szMT_26) X(szMT_28)    \
    X(szMT_31) X(szMT_32) X(szMT_33) X(szMT_34) X(szMT_52)                                     \
    /* model names */                                                                          \
    X(strPelk) X(strPelk_CS) X(strTundel) X(strTundel_CS) X(strTundel1_5High)                  \
    X(strTundel1_5Low) X(strTundel1_5_CSHigh) X(strTundel1_5_CSLow) X(strBrisca)               \
    X(strBrisca_CS) X(strMarrow2)                                                              \
    /* file types */                                                                           \
    X(FT_KVB) X(FT_FDT) X(FT_CSV) X(EXT_KVB)
// clang-format on

enum class StrId : int {
#define DIALMAP_STR_ENUM(name) name,
    DIALMAP_STRING_SYMBOLS(DIALMAP_STR_ENUM)
#undef DIALMAP_STR_ENUM
};

#define DIALMAP_STR_COUNT(name) +1
inline constexpr int kStrIdCount = 0 DIALMAP_STRING_SYMBOLS(DIALMAP_STR_COUNT);
#undef DIALMAP_STR_COUNT

// Name tables: fixed-width rows; a row's text is shorter than its width (room for the zero).
enum class TableId : int {
    rgszItems,     // 16 rows of 30: navigation tree titles
    SpeedStr,      // rows of 10: TX start speeds 0..2; row 3 marks "no speed" in destination lists
    FileTypeStr,   // 2 rows of 10: file types of network fax documents
    q_dialmode,    // rows of 15: dial modes 0..2 (the CSV mode words); row 3 marks "no mode"
    q_1tchfunc,    // 13 rows of 30: dial types for New Dial Registration and dialog captions
    q_1tchfunc_2,  // 13 rows of 30: short kind texts of the dial list
    q_owninffunc,  // rows of 30: own-information functions
    OffOn,         // 2 rows of 5: "OFF", "ON"
    DialModeShown, // rows of 15: dial modes as the lists and the printed book show them
};
inline constexpr int kTableIdCount = 9;

// Text of a symbol in the interface language (InterfaceLanguage(), platform/CodePage.h).
const std::string& Str(StrId id);
// Text of a symbol in the given language: Japanese as CP932 bytes, English otherwise.
const std::string& Str(StrId id, Language language);
// Text of a symbol in the interface language, converted for a widget.
inline QString StrText(StrId id) {
    return ToUnicode(Str(id));
}

// Rows of a table and their width in bytes (the zero that ends a row included).
int TableRowCount(TableId table);
int TableRowWidth(TableId table);
// One row in the interface language or the given one; a row outside the table is empty.
const std::string& TableRow(TableId table, int row);
const std::string& TableRow(TableId table, int row, Language language);

// Symbol names, for diagnostics and tests.
std::string_view StrSymbolName(StrId id);
std::string_view TableSymbolName(TableId table);

// The UTF-8 source of a text or row, before conversion to the code page (for tests).
std::string_view StrSource(StrId id, Language language);
std::string_view TableRowSource(TableId table, int row, Language language);

} // namespace dialmap
