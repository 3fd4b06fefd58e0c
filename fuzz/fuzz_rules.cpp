// Feeds arbitrary bytes to every field conversion and input rule. The first byte chooses the
// switches (modes, interface language, device flag); the rest is the text or the packed field.
#include "core/rules/FieldEncoding.h"
#include "core/rules/InputCheck.h"
#include "core/rules/InputRules.h"
#include "core/rules/JapaneseText.h"
#include "core/rules/SearchChar.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace dialmap;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t switches = data[0];
    const std::span<const uint8_t> bytes(data + 1, size - 1);
    const std::string text(bytes.begin(), bytes.end());
    const bool japanese = switches & 1;
    const bool flag = switches & 2;

    for (int mode : {kUnpackPlain, kUnpackMemberList, kUnpackHex}) {
        std::string out;
        UnpackNumber(bytes, mode, out, switches & 4);
    }
    std::vector<uint8_t> field(switches % 24);
    PackNumber(text, field, switches & 8 ? 1 : 0);
    PackName(text, field, switches % 32 - 4, japanese);
    UnpackName(bytes, switches % 32 - 4);
    NibblesToHex(bytes, switches);
    PackCode(text, 1);
    PackCodeMid(text, 1);
    HexPairToByte(text);
    int index = 0;
    ParseSearchChar(text, index, switches & 16, (switches >> 5) % 3);
    SearchCharLabel(static_cast<int8_t>(switches), switches & 16, (switches >> 5) % 3, japanese);
    SearchCharFromName(text, japanese);

    const InputRuleContext context{japanese, flag};
    for (int kind : {0, 1, 3, 4, 8, 10, 11, 13, 14, 15, 16}) {
        const std::string clean = RemoveBadChars(text, static_cast<InputKind>(kind), context);
        if (FindBadPosition(clean, static_cast<InputKind>(kind), context))
            std::abort(); // the filter must end on a valid text
    }
    const InputCheck check(japanese);
    check.IsNameChars(text);
    check.IsLegalDoubleByte(text);
    std::string hour = text.substr(0, text.size() / 2);
    std::string minute = text.substr(text.size() / 2);
    CheckTimeOfDay(hour, minute);
    IsEncKeyNoInRange(text, 1, 20);
    return 0;
}
