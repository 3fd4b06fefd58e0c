#pragma once

// Command ids of the menus, toolbar and help topics. The numbers are kept because help topics,
// enabling rules and the other screens refer to them.
namespace dialmap::cmd {

// File
constexpr int kFileOpen = 32796;
constexpr int kFileSave = 57603;
constexpr int kFileSaveAs = 57604;
constexpr int kFilePrintSetup = 57606;
constexpr int kFilePrintPreview = 57609;
constexpr int kFileMru1 = 57616; // to kFileMru1 + 3
constexpr int kFileMruCount = 4;
constexpr int kAppExit = 57665;
constexpr int kFileOpenStandard = 57601; // the standard open command, helped like 32796

// Edit
constexpr int kEditCopy = 57634;
constexpr int kEditCut = 57635;
constexpr int kEditPaste = 57637;
constexpr int kEditUndo = 57643;
constexpr int kEditRedo = 57644;

// View
constexpr int kViewToolbar = 59392;
constexpr int kViewStatusBar = 59393;

// Data (navigation and device exchange)
constexpr int kConnect = 32762;         // entry 1, start page
constexpr int kLegacy2 = 32763;         // entry 2
constexpr int kOwnInfo = 32765;         // entry 4
constexpr int kLegacy5 = 32766;         // entry 5
constexpr int kLegacy6 = 32767;         // entry 6
constexpr int kLegacy7 = 32768;         // entry 7
constexpr int kLegacy8 = 32769;         // entry 8
constexpr int kLegacy9 = 32770;         // entry 9
constexpr int kAbbreviatedDial = 32771; // entry 12
constexpr int kDial = 32772;            // entry 13
constexpr int kBox = 32773;             // entry 14
constexpr int kEncryptionKey = 32778;   // entry 15
constexpr int kLegacy17 = 32780;        // entry 17
constexpr int kNetworkFax = 32801;      // entry 10
constexpr int kChangeConnection = 32810;
constexpr int kSendData = 32812;
constexpr int kSendAllData = 32813;
constexpr int kCheckData = 32820;            // the check report of the address book
constexpr int kExportData = 32821;           // the address book as CSV
constexpr int kFilePrint = 32822;            // the address book on paper
constexpr int kFileSavePdf = 32823;          // the address book as a PDF file
constexpr int kCompareBeforeSend = 32824;    // compare with the device before "Send data"
constexpr int kCompareBeforeSendAll = 32825; // and before "Send all data"
constexpr int kReceiveFromDevice = 32826;    // receive the data again, the password first
constexpr int kWhereUsed = 32827;            // the lists that use the selected entry
constexpr int kSendToSeveralDevices = 32840; // the address book to several devices at once

// Frame: rebuild the navigation tree and show the connection (at start and whenever the data
// was opened, received, created or dropped).
constexpr int kStartup = 32000;

// Help
constexpr int kContextHelp = 57669;
constexpr int kHelpContents = 57666;
constexpr int kAbout = 57664;

} // namespace dialmap::cmd
