/*
 * Turns calls on the class into calls to the C functions of the orx library, converting Qt and
 * standard strings into encoded paths and fixed-size blocks. Blocks that carry a password live on
 * the stack for one call and are wiped afterwards. Both searches answer with the function's return
 * value, while the version query and the transfers answer with the code written through the result
 * pointer.
 */
#include "gui/link/COrxLibrary.h"

#include "orx/ORXRegCom.h"

#include <QApplication>
#include <QFile>
#include <cstring>

using namespace dialmap;

namespace {

// Text longer than N - 1 bytes is cut, so the field keeps a terminating zero: a 16-byte field
// holds at most 15 bytes of text.
template <size_t N> void CopyText(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// The length is bounded by SIZE, so a field filled to its last byte without a terminator is not
// read past its end.
std::string FieldText(const char* field, size_t size) {
    return std::string(field, strnlen(field, size));
}

// The request block of a transfer; wiped when it goes.
struct RequestBlock {
    OrxRequestBlock block{};
    explicit RequestBlock(const ItemRequest& request) {
        CopyText(block.ipAddress, request.ip);
        std::memset(block.password, 0, sizeof block.password);
        std::memcpy(block.password, request.password.data(),
                    std::min<size_t>(request.password.size(), 15));
        block.deviceClass = request.deviceClass;
        // Ids beyond ORX_MAX_ITEM_IDS are dropped without notice, which keeps the loop inside the
        // array.
        const size_t count = std::min<size_t>(request.itemIds.size(), ORX_MAX_ITEM_IDS);
        block.itemCount = uint16_t(count);
        for (size_t i = 0; i < count; ++i)
            block.itemIds[i] = uint8_t(request.itemIds[i]);
    }
    ~RequestBlock() { WipeBytes(&block, sizeof block); }
};

} // namespace

void* COrxLibrary::Owner() const {
    // The QPointer turns null once the window is destroyed, and the active window then steps in;
    // that can be null too.
    QWidget* owner = m_owner;
    if (!owner)
        owner = QApplication::activeWindow();
    return owner;
}

int COrxLibrary::Search(int language, const QString& resultFile) {
    int32_t result = 0;
    const QByteArray path = QFile::encodeName(resultFile);
    return orxComDlgSearch(Owner(), language, 0, path.constData(), &result);
}

int COrxLibrary::SearchAsAnswered(int, const QString& resultFile,
                                  const std::function<bool(const QByteArray& line)>& onAnswer) {
    int32_t result = 0;
    const QByteArray path = QFile::encodeName(resultFile);
    return orxComSearchAnswers(
        Owner(),
        [](void* context, const char* line) -> int32_t {
            // The context is the address of the caller's function, not a copy. An empty function
            // answers 0.
            const auto& tell = *static_cast<const std::function<bool(const QByteArray&)>*>(context);
            return tell && tell(QByteArray(line)) ? 1 : 0;
        },
        const_cast<void*>(static_cast<const void*>(&onAnswer)), path.constData(), &result);
}

void COrxLibrary::StopSearch() {
    orxComStopSearch();
}

bool COrxLibrary::CreateStateDlg(int language) {
    return orxCreateStateDlg(Owner(), language) != 0;
}

int COrxLibrary::GetVersion(ConnectionRequest& request) {
    OrxConnectionBlock block{};
    CopyText(block.deviceAddress, request.address);
    CopyText(block.password, request.password);
    CopyText(block.ipAddress, request.ip);
    int32_t result = 0;
    orxComDlgGetVersion(Owner(), &block, &result);
    request.deviceClass = block.deviceClass;
    request.ip = FieldText(block.ipAddress, sizeof block.ipAddress);
    // Wiped before the assignment, which may move the string to other storage and leave the old
    // password behind.
    WipeText(request.password);
    request.password = FieldText(block.password, sizeof block.password);
    WipeBytes(&block, sizeof block);
    return result;
}

void COrxLibrary::SetWorkFileName(const QString& path) {
    int32_t result = 0;
    const QByteArray bytes = QFile::encodeName(path);
    orxComSetWorkFileName(Owner(), bytes.constData(), &result);
}

int COrxLibrary::Get(const ItemRequest& request) {
    RequestBlock block(request);
    int32_t result = 0;
    orxComDlgGet(Owner(), &block.block, &result);
    return result;
}

int COrxLibrary::Regist(const ItemRequest& request) {
    RequestBlock block(request);
    int32_t result = 0;
    orxComDlgRegist(Owner(), &block.block, &result);
    return result;
}

int COrxLibrary::CloseStateDlg() {
    return orxCloseStateDlg();
}
