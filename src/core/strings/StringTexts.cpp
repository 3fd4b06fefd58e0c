// English and Japanese texts of the string library (UTF-8 sources; converted at run time).
#include "core/strings/StringSources.h"

#include <array>

namespace dialmap::strings_detail {
namespace {

using enum StrId;

// clang-format off
constexpr TextSource kTexts[] = {
    // Messages
    {szMES_DT_WRT_COMPLETION, "The data has been sent to the device.",
                              "機器へのデータ送信が完了しました。"},
    {szMES_TX_WARNING, "The data will be sent to the device and will replace its registrations.\n"
                       "Check that the device is the right one. Continue?",
                       "機器にデータを送信し、機器の登録内容を置き換えます。\n"
                       "送信先の機器を確認してください。よろしいですか？"},
    {szMES_DATA_INVALID, "The entry is not valid. Check the values you entered.",
                         "入力内容が正しくありません。入力した値を確認してください。"},
    {szMES_FLER_DISKFULL, "The file could not be saved because the disk is full.",
                          "ディスクの空き容量が不足しているため、ファイルを保存できませんでした。"},
    {szMES_FLER_WRITE, "The file could not be saved.",
                       "ファイルを保存できませんでした。"},
    {szMES_FLER_INVALID, "\nThe contents of this file are not valid.",
                         "\nこのファイルの内容が正しくありません。"},
    {szMES_FLER_OPEN, "The file could not be opened.",
                      "ファイルを開けませんでした。"},
    {szMES_FLER_TYPE, "The file is not of the expected type.",
                      "ファイルの種類が正しくありません。"},
    {szMES_FLER_NOTEXIST, "\nThe file does not exist.",
                          "\nファイルが見つかりません。"},
    {szMES_FLER_INVALID_SEL, "\nThis is not a FAX data file (*.kvb). Choose a data file.",
                             "\nFAXデータファイル(*.kvb)ではありません。データファイルを選択してください。"},
    {szMES_DIAL_NOT_SELECT, "No entry is selected. Select an entry first.",
                            "項目が選択されていません。先に項目を選択してください。"},
    {szMES_SEL_ER_ONLY_1, "More than one entry is selected. Select only one entry.",
                          "複数の項目が選択されています。項目を1つだけ選択してください。"},
    {szMES_NOT_REG_DATA, "This entry cannot be added to this list.",
                         "この項目はこの一覧に追加できません。"},
    {szMES_NOT_EDIT_DATA, "This box holds received documents and cannot be edited.",
                          "このボックスには受信原稿があるため、編集できません。"},
    {szMES_NOT_REG_ENC, "Encrypted destinations cannot be added to this list.",
                        "暗号送信の宛先はこの一覧に追加できません。"},
    {szMES_NOT_REGED_ENCKEY, "The encryption key of this destination is not registered.",
                             "この宛先の暗号キーが登録されていません。"},
    {szMES_NOT_REGED, "The selected entry is not registered.",
                      "選択した項目は登録されていません。"},
    {szMES_NO_MORE_CHN, "There is no room left for a chain dial and its destination.",
                        "チェーンダイヤルと宛先を登録する空きがありません。"},
    {szMES_NO_MORE_REG, "The list is full. No more entries can be registered.",
                        "一覧がいっぱいです。これ以上登録できません。"},
    {szMES_MAX_REG, "The maximum number of entries is already registered.",
                    "登録数が上限に達しています。"},
    {szMES_EXCEEDS_MAX, "The destinations exceed the number that can be registered.",
                        "宛先の数が登録できる上限を超えています。"},
    {szMES_ALREADY_REG, "This number or destination is already registered.",
                        "この番号または宛先は既に登録されています。"},
    {szMES_NOT_DEL_DATA, "Boxes that hold received documents cannot be deleted and were kept.",
                         "受信原稿があるボックスは削除できないため、そのまま残しました。"},
    {szMES_NOT_DEL_CHN, "The chain dial cannot be deleted because its destination is also "
                        "registered elsewhere in the list.",
                        "宛先が一覧の他の位置にも登録されているため、チェーンダイヤルを削除できません。"},
    {szMES_NOT_SEL_CHN, "Select a destination that has a chain dial.",
                        "チェーンダイヤル付きの宛先を選択してください。"},
    {szMES_NOT_REG_CHN, "No chain dial is registered for this destination.",
                        "この宛先にはチェーンダイヤルが登録されていません。"},
    {szMES_INPUT_DEST_CHN, "Now select the destination to dial after the chain dial.",
                           "続けて、チェーンダイヤルの後にダイヤルする宛先を選択してください。"},
    {szMES_BUFF_OVER, "The list is full. No more entries can be added.",
                      "一覧がいっぱいです。これ以上追加できません。"},
    {szMES_NOT_REGED_ENCKEY_NO, "Select one encryption key number.",
                                "キー番号を1つ選択してください。"},
    {szMES_REGIST_BUFF_ITEM, "Entries remain in the Buffer List. Move them to the Dial List first.",
                             "バッファ一覧に項目が残っています。先にダイヤル一覧へ移動してください。"},
    {szMES_IMP_SETNUMSEL, "Select one number to start overwriting from.",
                          "上書きを開始する番号を1つ選択してください。"},
    {szMES_IMP_SETMENDATASP, "Some addresses have errors. Only the addresses without errors "
                             "will be added. Continue?",
                             "一部の宛先に誤りがあります。誤りのない宛先だけを追加します。よろしいですか？"},
    {szMES_IMP_SETMENDATA, "No address can be added. Correct the addresses marked with errors.",
                           "追加できる宛先がありません。誤りのある宛先を修正してください。"},
    {szMES_IMP_SETFULLMENDATA, "To overwrite, every address must be free of errors. "
                               "Correct the addresses marked with errors.",
                               "上書きするには、すべての宛先の誤りを修正してください。"},
    {szMES_IMP_SETMENFULL, "There is no free number to add addresses to.",
                           "宛先を追加できる空き番号がありません。"},
    {szMES_IMP_NOT_FLLIST, "Select the addresses to add in the list on the left.",
                           "追加する宛先を左の一覧から選択してください。"},
    {szMES_IMP_NOT_ADDLIST, "Select the numbers to add to in the list on the right.",
                            "追加先の番号を右の一覧から選択してください。"},
    {szMES_IMP_NOT_FLLADDLIST, "Select the addresses to add on the left and the numbers "
                               "to add them to on the right.",
                               "追加する宛先を左の一覧から、追加先の番号を右の一覧から選択してください。"},
    {szMES_IMP_NOT_DATA, "No address is selected. Select an address first.",
                         "宛先が選択されていません。先に宛先を選択してください。"},
    {szMES_IMP_NOT_PLURALDATA, "More than one address is selected. Select only one address.",
                               "複数の宛先が選択されています。宛先を1つだけ選択してください。"},
    {szMES_IMP_MISS_FILE_VER, "This data file is for a different device model and cannot be imported.",
                              "このデータファイルは機種が異なるため、取り込めません。"},
    {szMES_IMP_OVERWRITE_NORMAL, "Numbers %d to %d will be overwritten. Continue?",
                                 "%d番から%d番までを上書きします。よろしいですか？"},
    {szMES_IMP_OVERWRITE_MAX, "Only %d entries, from number %d on, can be overwritten. "
                              "The other addresses are not imported. Continue?",
                              "%d番から%d件だけ上書きできます。残りの宛先は取り込みません。よろしいですか？"},
    {szMES_IMP_OVERWRITE_ONLY_1, "Only %d entry, number %d, can be overwritten. "
                                 "The other addresses are not imported. Continue?",
                                 "%d番の%d件だけ上書きできます。残りの宛先は取り込みません。よろしいですか？"},
    {szMES_Q_DELDATA, "Delete the selected data?",
                      "選択したデータを削除しますか？"},
    {szMES_Q_CHNGDATA, "The registered destination will be replaced. Continue?",
                       "登録されている宛先を置き換えます。よろしいですか？"},
    {szMES_Q_SAVE_FILE, " has been changed.\nDo you want to save the changes?",
                        " は変更されています。\n変更を保存しますか？"},
    {szMES_Q_ONET_OVER_IMP, "The abbreviated dials and dials will be replaced by those of the "
                            "data file. Changes not yet applied are lost. Continue?",
                            "短縮ダイヤルとダイヤルをデータファイルの内容で置き換えます。"
                            "反映していない変更は失われます。よろしいですか？"},
    {szMES_Q_SEND_CHECK, " problem(s) that the device would refuse or misdial were found in the "
                         "address book (Data > Check Data lists them).\nSend the data anyway?",
                         "件、機器が受け付けないデータや誤ったダイヤルになるデータがあります"
                         "(データ→データのチェックで一覧できます)。\nこのまま送信しますか？"},
    {szMES_Q_DELDATA_REPAIR, " group, program or relay box list(s) refer to the selected data and "
                             "will be repaired.\nDelete the selected data?",
                             "件のグループダイヤル、プログラムダイヤルまたは中継ボックスの宛先一覧が"
                             "選択したデータを使っています。一覧から取り除きます。\n"
                             "選択したデータを削除しますか？"},
    {szMES_MOVE_NOT_NAMEABLE, ": group, program or relay box lists refer to this entry, and they "
                              "cannot name it at its new number.\nChoose a lower number.",
                              "：グループダイヤル、プログラムダイヤルまたは中継ボックスの宛先一覧が"
                              "この宛先を使っています。移動先の番号は宛先一覧に登録できません。\n"
                              "小さい番号を選んでください。"},
    {szMES_PROG_NOT_EDITABLE, "A program dial of this type cannot be edited here. It can be "
                              "deleted, copied or sorted.",
                              "この種類のプログラムダイヤルは編集できません。削除、コピー、"
                              "並べ替えはできます。"},

    // Communication errors
    {ERR_STR_COMM_0, "Communication with the device failed.",
                     "機器との通信に失敗しました。"},
    {ERR_STR_COMM_1, "The transfer was interrupted: the connection broke or the device answered "
                     "in an unexpected way. Try again.",
                     "通信が中断されました。接続が切れたか、機器から正しくない応答がありました。"
                     "もう一度実行してください。"},
    {ERR_STR_COMM_2, "Cannot connect to the device. Check the Orvex address (host name or IP "
                     "address) and the network connection.",
                     "機器に接続できません。Orvexアドレス(ホスト名またはIPアドレス)と、"
                     "ネットワークへの接続を確認してください。"},
    {ERR_STR_COMM_3, "The administrator password is not correct.",
                     "管理者パスワードが正しくありません。"},
    {ERR_STR_COMM_4, "The device did not answer in time.",
                     "機器から時間内に応答がありませんでした。"},
    {ERR_STR_COMM_5, "The device is busy. Try again later.",
                     "機器が使用中です。しばらくしてからもう一度実行してください。"},
    {ERR_STR_COMM_6, "The device refused the data. The device may not be of the expected model.",
                     "機器がデータを受け付けませんでした。機種が異なる可能性があります。"},

    // Column titles
    {stNo, "No.", "番号"},
    {stDestName, "Name", "宛先名"},
    {stFaxno, "Fax No.", "FAX番号"},
    {stSpeed, "Speed", "速度"},
    {stMode, "Mode", "モード"},
    {stEncKey, "Key No.", "キー番号"},
    {stEncBox, "Box No.", "ボックス番号"},
    {stSubAdrs, "Subaddr.", "Fコード"},
    {stSubPass, "Password", "パスワード"},
    {stShChara, "Search", "検索文字"},
    {stTag, "Tag", "索引"},
    {stFunc, "Type", "種類"},
    {stChnNo, "Chain", "チェーン"},
    {stChnName, "Chain Name", "チェーン名"},
    {stDest, "Destination", "宛先"},
    {stBoxno, "Box No.", "ボックス"},
    {stEncryID, "Key No.", "キー番号"},
    {stEncryption, "Key", "暗号キー"},
    {stPrtRx, "Print", "受信印刷"},
    {stPcFax, "Orvex RX", "Orvex受信"},
    {stPage, "Pages", "ページ数"},
    {stIPAddr, "IP Address", "IPアドレス"},
    {stHostName, "Host Name", "ホスト名"},

    // Relay box details
    {stPrtHere, "Print Here", "自局印刷"},
    {stRepTx, "Report", "結果レポート"},
    {stRepDest, "Report Destination", "レポート送信先"},

    // Device search and start page
    {stOffLine, "(Offline)", "(オフライン)"},
    {stScannerRet, "Select Device", "機器の選択"},
    {stChangeCnc, "Change Connection", "接続先の変更"},
    {stSetDes, "Select Destination Device", "送信先機器の選択"},
    {stOK, "OK", "OK"},
    {stEditBeg, "Start Editing", "編集開始"},
    {stDataTsm, "Send", "送信"},
    {stSeaching, "Searching for devices...", "機器を検索しています..."},
    {stScnFind, "Devices found: %d", "%d台の機器が見つかりました。"},
    {stScnNotFind, "No device was found.", "機器が見つかりませんでした。"},
    {stScnFindFail, "The device search failed.", "機器の検索に失敗しました。"},

    // Import
    {stNoField, "Untitled column", "項目名なし"},
    {stNotSpec, "(Not specified)", "(指定なし)"},
    {stCSV, "CSV File", "CSVファイル"},
    {stFDT, "Address Text File", "アドレステキストファイル"},
    {stKVB, "FAX Data File", "FAXデータファイル"},
    {stImportRowLimit, "Only the first %d addresses were read. The file goes on at line %d.",
     "先頭の%d件だけを読み込みました。ファイルは%d行目以降も続いています。"},
    {stImportDone, "The import is finished.", "取り込みが終わりました。"},

    // Document
    {ST_UNTITLED, "Untitled", "無題"},

    // Tab and box titles
    {TAB_INC_ABBR, "Abbreviated Dial", "短縮ダイヤル"},
    {TAB_INC_ONET, "Dial", "ダイヤル"},
    {TAB_INC_CHN, "Chain Dial", "チェーンダイヤル"},
    {TAB_BOX_FCODE, "Confidential Box", "Fコード親展ボックス"},
    {TAB_BOX_CPHR, "Encryption Box", "暗号ボックス"},
    {TAB_BOX_RLY, "Relay Box", "中継ボックス"},
    {TAB_KANA, "Kana", "かな"},
    {TAB_ALPHA, "Letters", "英字"},
    {TAB_KIGOU, "Digits/Symbols", "数字・記号"},
    {TTL_SEARCH_CHARA, "Search Character", "検索文字"},
    {TTL_SETNUM_SEL_ABBR, "Select the abbreviated dial to start overwriting from.",
                          "上書きを開始する短縮ダイヤルを選択してください。"},
    {TTL_SETNUM_SEL_1TCH, "Select the dial to start overwriting from.",
                          "上書きを開始するダイヤルを選択してください。"},

    // Kind texts of program dials
    {qq_kanri_cipher_tx, "Encrypted TX", "暗号送信"},
    {qq_kanri_fcd_tx, "Subaddress TX", "Fコード送信"},

    // Navigation: the rgszItems rows these texts equal are hidden (szMT_12, 22 to 26, 34, 52)
    // or shown only while their data is present (szMT_21, 28, 31 to 33).
    {szMT_12, "Device Diagnosis", "機器診断"},
    {szMT_21, "Own Information", "自局情報"},
    {szMT_22, "Dial-In Settings", "ダイヤルイン設定"},
    {szMT_23, "Transaction Settings", "通信設定"},
    {szMT_24, "Log List", "通信履歴"},
    {szMT_25, "Paper Settings", "用紙設定"},
    {szMT_26, "Report Settings", "レポート設定"},
    {szMT_28, "Orvex Settings", "Orvex設定"},
    {szMT_31, "Abbreviated Dial", "短縮ダイヤル"},
    {szMT_32, "Dial", "ダイヤル"},
    {szMT_33, "Box", "ボックス"},
    {szMT_34, "Encryption Key", "暗号キー"},
    {szMT_52, "Maintenance", "メンテナンス"},

    // Model names (product names stay in Latin letters)
    {strPelk, "Pelk", "Pelk"},
    {strPelk_CS, "Pelk CS", "Pelk CS"},
    {strTundel, "Tundel", "Tundel"},
    {strTundel_CS, "Tundel CS", "Tundel CS"},
    {strTundel1_5High, "Tundel 1.5 High", "Tundel 1.5 High"},
    {strTundel1_5Low, "Tundel 1.5 Low", "Tundel 1.5 Low"},
    {strTundel1_5_CSHigh, "Tundel 1.5 CS High", "Tundel 1.5 CS High"},
    {strTundel1_5_CSLow, "Tundel 1.5 CS Low", "Tundel 1.5 CS Low"},
    {strBrisca, "Brisca", "Brisca"},
    {strBrisca_CS, "Brisca CS", "Brisca CS"},
    {strMarrow2, "Marrow 2", "Marrow 2"},

    // File types
    {FT_KVB, "FAX Data Files (*.kvb)|*.kvb|", "FAXデータファイル (*.kvb)|*.kvb|"},
    {FT_FDT, "Address Text Files (*.fdt)|*.fdt|", "アドレステキストファイル (*.fdt)|*.fdt|"},
    {FT_CSV, "CSV Files (*.csv)|*.csv|", "CSVファイル (*.csv)|*.csv|"},
    {EXT_KVB, "kvb", "kvb"},
};

// Navigation tree titles. Folders: 0 connection, 3 device settings, 11 address book.
// Rows 2, 5 to 9 and 15 equal never-shown szMT_ texts; rows 4, 10, 12, 13 and 14 equal the
// conditional ones.
constexpr const char* kItemsEn[] = {
    "Connection",           // 0  folder
    "Connect",              // 1  start page
    "Device Diagnosis",     // 2  = szMT_12, hidden
    "Device Settings",      // 3  folder
    "Own Information",      // 4  = szMT_21
    "Dial-In Settings",     // 5  = szMT_22, hidden
    "Transaction Settings", // 6  = szMT_23, hidden
    "Log List",             // 7  = szMT_24, hidden
    "Paper Settings",       // 8  = szMT_25, hidden
    "Report Settings",      // 9  = szMT_26, hidden
    "Orvex Settings",       // 10 = szMT_28
    "Address Book",         // 11 folder
    "Abbreviated Dial",     // 12 = szMT_31
    "Dial",                 // 13 = szMT_32
    "Box",                  // 14 = szMT_33
    "Encryption Key",       // 15 = szMT_34, hidden
};
// Row N here is the translation of row N in kItemsEn, so the two lists must be reordered together.
// Four rows stand on each line, which puts row 12, the text of szMT_31, at the start of the last
// one. The navigation tree compares these rows byte for byte with the szMT_ texts, and no assert
// below does so. Rewording a title such as "短縮ダイヤル" therefore means changing the Japanese text of
// its szMT_ symbol in kTexts as well, or the row no longer matches and its hide or show rule stops
// applying.
constexpr const char* kItemsJa[] = {
    "接続",             "スタートページ", "機器診断",     "機器設定",
    "自局情報",         "ダイヤルイン設定", "通信設定", "通信履歴",
    "用紙設定",         "レポート設定", "Orvex設定",    "宛先登録",
    "短縮ダイヤル",     "ダイヤル",     "ボックス",     "暗号キー",
};

// TX start speeds; the last row stands in the speed column of destinations without a speed.
constexpr const char* kSpeedEn[] = {"33.6kbps", "14.4kbps", "9600bps", "-"};
// Same as the English rows, because the values are plain ASCII and keep their bytes in CP932. Rows
// 0 to 2 are the speeds that InputCheck::IsSpeedName accepts. The "-" in row 3 is outside that
// range, so a new speed placed before it moves the "no speed" mark away from the row where the
// destination lists look for it.
constexpr const char* kSpeedJa[] = {"33.6kbps", "14.4kbps", "9600bps", "-"};

// The position is the file type's number: 0 gives TIFF and 1 gives PDF. The assert below fixes the
// count at exactly two, so a further type has to change that assert too.
constexpr const char* kFileTypeEn[] = {"TIFF", "PDF"};
// Format names are not translated, yet the array is still needed, since MakeTable takes one list
// for each language.
constexpr const char* kFileTypeJa[] = {"TIFF", "PDF"};

// Dial modes: the words of the CSV mode column; the last row stands in the mode column of
// destinations without a mode.
constexpr const char* kDialModeEn[] = {"Normal", "Encry.", "Subad.", "-"};
// The katakana in row 2 is half-width on purpose. CP932 stores each such character, the voicing
// mark included, in one byte, so "Fｺｰﾄﾞ" takes 1 + 4 = 5 bytes. IsDialModeName ignores case only
// for ASCII letters: "fｺｰﾄﾞ" is accepted, but the full-width spelling is a different byte string
// and is not. Changing a word here changes which mode words are recognised in CSV data.
constexpr const char* kDialModeJa[] = {"通常", "暗号", "Fｺｰﾄﾞ", "-"};
// The same as the screens and the printed book show them: the Japanese in full-width katakana.
constexpr const char* kDialModeShownEn[] = {"Normal", "Encry.", "Subad.", "-"};
// Indexed by the same mode numbers as kDialModeJa: mode 2 is "Fｺｰﾄﾞ" in CSV data and "Fコード" on
// screen. The full-width form takes 1 + 3 × 2 = 7 bytes in CP932, well inside the table's width of
// 15. A mode added to one of the two tables needs a row at the same index in the other.
constexpr const char* kDialModeShownJa[] = {"通常", "暗号", "Fコード", "-"};

// Dial types by kind: 0 one-touch, 1 chain, 2 text entry, 3 group, 4 to 11 program dials
// (4 and 5 are the single-destination and several-destination forms of the first program,
// one program dial to the user, so both read "Program"), 12 other.
constexpr const char* kDialTypeEn[] = {
    "One-Touch Dial",        "Chain Dial",            "Text Entry",
    "Group Dial",            "Program Dial",          "Program Dial",
    "Program Dial (Type 3)", "Program Dial (Type 4)", "Program Dial (Type 5)",
    "Program Dial (Type 6)", "Program Dial (Type 7)", "Program Dial (Type 8)",
    "Other",
};
// Three rows to a line, so the line starts are kinds 0, 3, 6, 9 and 12. From kind 6 on, the number
// in the text is the kind minus 3: row 6 reads type 3 and row 11 reads type 8. Kinds 4 and 5 share
// one text, so a kind cannot be recovered from its title. The longest rows take 27 bytes in CP932,
// 28 with the ending zero, which leaves little of the width of 30.
constexpr const char* kDialTypeJa[] = {
    "ワンタッチダイヤル",     "チェーンダイヤル",       "テキスト登録",
    "グループダイヤル",       "プログラムダイヤル",     "プログラムダイヤル",
    "プログラムダイヤル(タイプ3)",    "プログラムダイヤル(タイプ4)",    "プログラムダイヤル(タイプ5)",
    "プログラムダイヤル(タイプ6)",    "プログラムダイヤル(タイプ7)",    "プログラムダイヤル(タイプ8)",
    "その他",
};
// Short forms of kDialTypeEn under the same kind numbers, so both tables need the same order and
// 13 rows each. Rows 4 and 5 again read alike, and the numbered programs start at row 6 with
// "Program 3".
constexpr const char* kDialKindEn[] = {
    "One-Touch", "Chain",     "Text",      "Group",     "Program",   "Program",   "Program 3",
    "Program 4", "Program 5", "Program 6", "Program 7", "Program 8", "Other",
};
// The lines break after five rows here and after seven in the English list, so match translations
// by counting from the start and not line by line. "プログラム3", for example, is the second row of the
// second line, index 6, the same index as "Program 3".
constexpr const char* kDialKindJa[] = {
    "ワンタッチ",   "チェーン",     "テキスト",     "グループ",     "プログラム",
    "プログラム",   "プログラム3",  "プログラム4",  "プログラム5",  "プログラム6",
    "プログラム7",  "プログラム8",  "その他",
};

// Seven rows, found by position like those of the other tables. This table's row count is not
// among those asserted below; only the comparison of both languages in MakeTable applies to it. A
// row inserted in the middle shifts the number of every later function.
constexpr const char* kOwnInfoEn[] = {
    "Own Name", "Own Tel", "Own ID", "Remote Switch Dial",
    "Permitted Numbers", "Permitted IDs", "Permitted Numbers 2",
};
// The longest text, "リモート切替ダイヤル", has ten double-byte characters, so 20 bytes in CP932 and 21 with
// the ending zero, against a width of 30.
constexpr const char* kOwnInfoJa[] = {
    "自局名", "自局電話番号", "自局ID", "リモート切替ダイヤル",
    "許可番号", "許可ID", "許可番号2",
};

// OFF has to stay first: the row number is then the value of the switch, 0 for off and 1 for on.
// The width is only 5, so a text may have at most four bytes before its ending zero.
constexpr const char* kOffOnEn[] = {"OFF", "ON"};
// Kept in Latin letters. A replacement would have room for two double-byte characters at most,
// since 2 × 2 bytes plus the zero already fill the width of 5.
constexpr const char* kOffOnJa[] = {"OFF", "ON"};
// clang-format on

template <std::size_t N, std::size_t M>
constexpr TableSource MakeTable(TableId id, const char* name, int width, const char* const (&en)[N],
                                const char* const (&ja)[M]) {
    // N and M are deduced from the arrays because the parameters are references to arrays; plain
    // pointers would lose the lengths. TableSource keeps a separate span for each language, so
    // without this check a row forgotten in one list would build, and the same row number would
    // exist in one language and not in the other.
    static_assert(N == M, "a table has the same rows in both languages");
    // The values follow the member order of TableSource. Both spans have the same type, so
    // swapping EN and JA would still compile and would exchange the languages. The spans only
    // point at the arrays and copy nothing, so the arrays must have static storage, as those above
    // do; the constexpr kTables could not be built from local ones.
    return {id, name, width, std::span<const char* const>(en, N),
            std::span<const char* const>(ja, M)};
}

// An entry's position must equal the numeric value of its TableId. The width counts bytes after
// conversion to the code page, ending zero included, not bytes of the UTF-8 source:
// "プログラムダイヤル(タイプ3)" is 39 bytes in UTF-8 but 27 in CP932, and so fits in 30. The asserts below
// look at ids and row counts, not at text lengths, so measure a longer text against its width when
// changing a row. The quoted name is typed separately from the id, and a renamed enumerator needs
// both changed.
constexpr TableSource kTables[] = {
    MakeTable(TableId::rgszItems, "rgszItems", 30, kItemsEn, kItemsJa),
    MakeTable(TableId::SpeedStr, "SpeedStr", 10, kSpeedEn, kSpeedJa),
    MakeTable(TableId::FileTypeStr, "FileTypeStr", 10, kFileTypeEn, kFileTypeJa),
    MakeTable(TableId::q_dialmode, "q_dialmode", 15, kDialModeEn, kDialModeJa),
    MakeTable(TableId::q_1tchfunc, "q_1tchfunc", 30, kDialTypeEn, kDialTypeJa),
    MakeTable(TableId::q_1tchfunc_2, "q_1tchfunc_2", 30, kDialKindEn, kDialKindJa),
    MakeTable(TableId::q_owninffunc, "q_owninffunc", 30, kOwnInfoEn, kOwnInfoJa),
    MakeTable(TableId::OffOn, "OffOn", 5, kOffOnEn, kOffOnJa),
    MakeTable(TableId::DialModeShown, "DialModeShown", 15, kDialModeShownEn, kDialModeShownJa),
};

// Evaluated while compiling, so it costs nothing at run time. A new table takes three edits: the
// enumerator, kTableIdCount, which is a number written by hand in the header, and an entry at the
// matching place in kTables.
constexpr bool TablesInDeclarationOrder() {
    // Enumerators count from 0, so entry i must carry id i. If SpeedStr (1) and FileTypeStr (2)
    // changed places, the loop would stop at i = 1, where it finds id 2. A repeated id fails as
    // well, because one id cannot equal two positions.
    for (std::size_t i = 0; i < std::size(kTables); ++i)
        if (static_cast<std::size_t>(kTables[i].id) != i)
            return false;
    // The loop alone would miss an entry dropped from the end: without DialModeShown the other
    // eight ids still match their positions, and only the comparison 8 against 9 fails.
    return std::size(kTables) == static_cast<std::size_t>(kTableIdCount);
}
// Once this holds, a TableId cast to an index leads straight to its own entry, with no search by
// id.
static_assert(TablesInDeclarationOrder(), "one table per id, in declaration order");

// The same kind of check for the single texts. The entries of kTexts must follow
// DIALMAP_STRING_SYMBOLS through all its groups, since that macro numbers StrId.
constexpr bool TextsCoverEverySymbolInOrder() {
    // kStrIdCount is built by expanding the symbol list into one "+1" for each name, so it follows
    // the list by itself. This comparison catches a text missing at the very end: without EXT_KVB
    // every remaining id would still equal its position.
    if (std::size(kTexts) != static_cast<std::size_t>(kStrIdCount))
        return false;
    // Finds an entry that is swapped, repeated, or left out in the middle. With the first two
    // texts exchanged, position 0 would hold szMES_TX_WARNING, whose value is 1, and the answer is
    // false at once.
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        if (static_cast<std::size_t>(kTexts[i].id) != i)
            return false;
    // Reached only when the count agrees and entry i has id i throughout, so each symbol has
    // exactly one text.
    return true;
}
// To add a text, put its symbol in DIALMAP_STRING_SYMBOLS and its entry at the same place in
// kTexts. Doing only one of the two, or using different places, stops the build here. The assert
// does not say which entry is wrong, so compare the order from the place of the last change.
static_assert(TextsCoverEverySymbolInOrder(), "every symbol has one text, in declaration order");
// Row counts that other code and comments count on. Only the English arrays are measured, because
// MakeTable has already required the Japanese ones to be equally long. Speeds and dial modes need
// at least four rows, numbers 0 to 2 for the choices and row 3 for the "-" mark, and may have more
// after that. The other tables listed must match exactly.
static_assert(std::size(kItemsEn) == 16 && std::size(kDialTypeEn) == 13 &&
              std::size(kDialKindEn) == 13 && std::size(kSpeedEn) >= 4 &&
              std::size(kDialModeEn) >= 4 && std::size(kFileTypeEn) == 2 &&
              std::size(kOffOnEn) == 2);

} // namespace

// The arrays above are local to this source file, and this function and TableSources are the way
// to reach them from outside. The span stays valid as long as the program runs, so a caller may
// keep it.
std::span<const TextSource> TextSources() {
    // The conversion to a span takes the length from the array type, so an added text needs no
    // count changed here. Entry i belongs to the StrId with value i.
    return kTexts;
}

// Gives out the table descriptions in TableId order. The rows behind them are still UTF-8 while
// each width is meant for code-page bytes, so a text has to be converted before its length is
// compared with the width.
std::span<const TableSource> TableSources() {
    // Ties the length of the returned span to kTableIdCount, so an index from 0 to kTableIdCount −
    // 1 stays inside it.
    static_assert(std::size(kTables) == static_cast<std::size_t>(kTableIdCount));
    // Views at both levels: the span refers to kTables, and each entry's own spans refer to the
    // row arrays. All of them are constants with static storage, so nothing is copied or has to be
    // freed.
    return kTables;
}

} // namespace dialmap::strings_detail
