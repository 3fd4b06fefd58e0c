#pragma once

#include "core/image/Bytes.h"
#include "core/image/ItemLayout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

// Typed views over the records inside the item storage of a DeviceImage. A view holds a pointer
// into the storage: it is valid while the storage exists. Integers are read and written in host
// order (the order of the storage between conversions).
namespace dialmap {

template <bool Const> class RecordView {
public:
    using Byte = std::conditional_t<Const, const uint8_t, uint8_t>;
    RecordView() = default;
    RecordView(Byte* record, size_t size) : p_(record), size_(size) {}
    bool valid() const { return p_ != nullptr; }
    std::span<Byte> bytes() const { return {p_, size_}; }

protected:
    template <typename T> T load(size_t at) const {
        T v;
        std::memcpy(&v, p_ + at, sizeof v);
        return v;
    }
    template <typename T> void store(size_t at, T v) const requires(!Const) {
        std::memcpy(p_ + at, &v, sizeof v);
    }
    std::span<Byte> span(size_t at, size_t n) const { return {p_ + at, n}; }

    Byte* p_ = nullptr;
    size_t size_ = 0;
};

// An integer field of the record's table (layout::IntField) at BASE + field.offset; the type
// must be as wide as the field.
#define DIALMAP_FIELD(Type, getter, setter, base, field)                                           \
    Type getter() const {                                                                          \
        static_assert(sizeof(Type) == (field).width);                                              \
        return this->template load<Type>((base) + (field).offset);                                 \
    }                                                                                              \
    void setter(Type v) const requires(!Const) {                                                   \
        this->template store<Type>((base) + (field).offset, v);                                    \
    }

// A DialEntry record of IMG_ABBR or IMG_DIAL.
template <bool Const> class BasicDialEntryRef : public RecordView<Const> {
public:
    using Byte = typename RecordView<Const>::Byte;
    BasicDialEntryRef() = default;
    BasicDialEntryRef(Byte* record, size_t nameLen, size_t numberSize)
        : RecordView<Const>(record,
                            layout::kDialHeaderSize + nameLen + numberSize + layout::kDialTailSize),
          nameLen_(nameLen), numberSize_(numberSize) {}
    template <bool C = Const>
    requires C BasicDialEntryRef(const BasicDialEntryRef<false>& other)
        : BasicDialEntryRef(other.bytes().data(), other.name().size(), other.number().size()) {}

    using Header = layout::DialHeaderFields;
    using Tail = layout::DialTailFields;
    DIALMAP_FIELD(uint32_t, registered, setRegistered, 0, Header::registered)
    DIALMAP_FIELD(uint32_t, kind, setKind, 0, Header::kind)
    DIALMAP_FIELD(uint16_t, index, setIndex, 0, Header::index)
    DIALMAP_FIELD(uint16_t, searchChar, setSearchChar, 0, Header::searchChar)
    std::span<Byte> name() const { return this->span(layout::kDialNameOffset, nameLen_); }
    // Fax number, member list or text, by kind; the whole buffer.
    std::span<Byte> number() const {
        return this->span(layout::kDialNameOffset + nameLen_, numberSize_);
    }
    // Speed index; the program sub-type for kind 4.
    DIALMAP_FIELD(uint32_t, speed, setSpeed, tail(), Tail::speed)
    // 1 in a free record; for kind 4 a four-character code in its middle two bytes.
    DIALMAP_FIELD(uint32_t, reserved1, setReserved1, tail(), Tail::reserved1)
    // 0 normal, 1 encryption, 2 subaddress; for kind 4 a code in its middle two bytes.
    DIALMAP_FIELD(uint32_t, dialMode, setDialMode, tail(), Tail::dialMode)
    // 0 for kinds 1 and 2; for kind 4 two 16-bit four-character codes (see ProgramCodeHigh/Low).
    DIALMAP_FIELD(uint32_t, reserved2, setReserved2, tail(), Tail::reserved2)
    // 0xFF = none; a program value for kind 4.
    DIALMAP_FIELD(uint16_t, encKeyNo, setEncKeyNo, tail(), Tail::encKeyNo)
    // Four-character code, 0xFFFF = none.
    DIALMAP_FIELD(uint16_t, encBoxNo, setEncBoxNo, tail(), Tail::encBoxNo)
    std::span<Byte> subAddress() const {
        return this->span(tail() + Tail::kSubAddress, layout::kSubFieldSize);
    }
    std::span<Byte> subPassword() const {
        return this->span(tail() + Tail::kSubPassword, layout::kSubFieldSize);
    }

    // The first and the second 16-bit half of reserved2, as laid out in the record.
    DIALMAP_FIELD(uint16_t, reserved2First, setReserved2First, tail(), Tail::reserved2First)
    DIALMAP_FIELD(uint16_t, reserved2Second, setReserved2Second, tail(), Tail::reserved2Second)

private:
    size_t tail() const { return layout::kDialNameOffset + nameLen_ + numberSize_; }
    size_t nameLen_ = 0;
    size_t numberSize_ = 0;
};
using DialEntryRef = BasicDialEntryRef<false>;
using ConstDialEntryRef = BasicDialEntryRef<true>;

// The four-character code kept in the middle two bytes of a 32-bit program field.
inline uint16_t MiddleCode(uint32_t field) {
    return uint16_t(field >> 8);
}
inline uint32_t WithMiddleCode(uint32_t field, uint16_t code) {
    return (field & 0xFF0000FFu) | uint32_t(code) << 8;
}

// IMG_OWN_NUMBER.
template <bool Const> class BasicOwnNumberRef : public RecordView<Const> {
public:
    using Byte = typename RecordView<Const>::Byte;
    BasicOwnNumberRef() = default;
    BasicOwnNumberRef(Byte* record, size_t bufferSize)
        : RecordView<Const>(record, 2 * bufferSize + 8), buffer_(bufferSize) {}
    using Half = layout::OwnNumberHalfFields;
    DIALMAP_FIELD(uint32_t, set1, setSet1, 0, Half::set)
    std::span<Byte> number1() const { return this->span(4, buffer_); }
    DIALMAP_FIELD(uint32_t, set2, setSet2, 4 + buffer_, Half::set)
    std::span<Byte> number2() const { return this->span(8 + buffer_, buffer_); }

private:
    size_t buffer_ = 0;
};
using OwnNumberRef = BasicOwnNumberRef<false>;
using ConstOwnNumberRef = BasicOwnNumberRef<true>;

// A record of IMG_OWN_NAME.
template <bool Const> class BasicOwnNameRef : public RecordView<Const> {
public:
    using Byte = typename RecordView<Const>::Byte;
    BasicOwnNameRef() = default;
    BasicOwnNameRef(Byte* record, size_t nameLen, size_t name2Size)
        : RecordView<Const>(record, 4 + nameLen + name2Size), nameLen_(nameLen), name2_(name2Size) {
    }
    DIALMAP_FIELD(uint32_t, set, setSet, 0, layout::OwnNameFields::set)
    std::span<Byte> name() const { return this->span(4, nameLen_); }
    std::span<Byte> name2() const { return this->span(4 + nameLen_, name2_); }

private:
    size_t nameLen_ = 0;
    size_t name2_ = 0;
};
using OwnNameRef = BasicOwnNameRef<false>;
using ConstOwnNameRef = BasicOwnNameRef<true>;

// Records of IMG_OWN_ID and IMG_PERMIT_ID: set, a four-character code, 2 pad bytes.
template <bool Const> class BasicCodeRecordRef : public RecordView<Const> {
public:
    using Byte = typename RecordView<Const>::Byte;
    BasicCodeRecordRef() = default;
    using Fields = layout::CodeRecordFields;
    explicit BasicCodeRecordRef(Byte* record) : RecordView<Const>(record, Fields::kSize) {}
    DIALMAP_FIELD(uint32_t, set, setSet, 0, Fields::set)
    DIALMAP_FIELD(uint16_t, code, setCode, 0, Fields::code)
};
using CodeRecordRef = BasicCodeRecordRef<false>;
using ConstCodeRecordRef = BasicCodeRecordRef<true>;

// Records of IMG_PERMIT_NUMBER and IMG_PERMIT_NUMBER_2.
template <bool Const> class BasicPermitNumberRef : public RecordView<Const> {
public:
    using Byte = typename RecordView<Const>::Byte;
    BasicPermitNumberRef() = default;
    using Fields = layout::PermitNumberFields;
    explicit BasicPermitNumberRef(Byte* record) : RecordView<Const>(record, Fields::kSize) {}
    DIALMAP_FIELD(uint32_t, set, setSet, 0, Fields::set)
    std::span<Byte> number() const { return this->span(Fields::kNumber, Fields::kNumberSize); }
};
using PermitNumberRef = BasicPermitNumberRef<false>;
using ConstPermitNumberRef = BasicPermitNumberRef<true>;

// A record of IMG_ENC_BOX.
template <bool Const> class BasicEncBoxRef : public RecordView<Const> {
public:
    using Byte = typename RecordView<Const>::Byte;
    BasicEncBoxRef() = default;
    using Fields = layout::EncBoxFields;
    explicit BasicEncBoxRef(Byte* record) : RecordView<Const>(record, Fields::kSize) {}
    DIALMAP_FIELD(uint32_t, registered, setRegistered, 0, Fields::registered)
    DIALMAP_FIELD(uint16_t, boxNumber, setBoxNumber, 0, Fields::boxNumber)
    DIALMAP_FIELD(uint16_t, boxId, setBoxId, 0, Fields::boxId)
    DIALMAP_FIELD(uint32_t, setting32, setSetting32, 0, Fields::setting32)
    DIALMAP_FIELD(uint16_t, setting16, setSetting16, 0, Fields::setting16)
    DIALMAP_FIELD(uint8_t, keyNo, setKeyNo, 0, Fields::keyNo)
    DIALMAP_FIELD(uint8_t, flags, setFlags, 0, Fields::flags)
};
using EncBoxRef = BasicEncBoxRef<false>;
using ConstEncBoxRef = BasicEncBoxRef<true>;

// A record of IMG_CONF_BOX.
template <bool Const> class BasicConfBoxRef : public RecordView<Const> {
public:
    using Byte = typename RecordView<Const>::Byte;
    BasicConfBoxRef() = default;
    using Fields = layout::ConfBoxFields;
    explicit BasicConfBoxRef(Byte* record) : RecordView<Const>(record, Fields::kSize) {}
    DIALMAP_FIELD(uint32_t, registered, setRegistered, 0, Fields::registered)
    DIALMAP_FIELD(uint16_t, subAddress, setSubAddress, 0, Fields::subAddress)
    DIALMAP_FIELD(uint16_t, password, setPassword, 0, Fields::password)
    DIALMAP_FIELD(uint16_t, setting, setSetting, 0, Fields::setting)
    DIALMAP_FIELD(uint8_t, flags, setFlags, 0, Fields::flags)
};
using ConfBoxRef = BasicConfBoxRef<false>;
using ConstConfBoxRef = BasicConfBoxRef<true>;

// A record of IMG_RELAY_BOX.
template <bool Const> class BasicRelayBoxRef : public RecordView<Const> {
public:
    using Byte = typename RecordView<Const>::Byte;
    using Fields = layout::RelayBoxFields;
    BasicRelayBoxRef() = default;
    BasicRelayBoxRef(Byte* record, size_t reportLen, size_t destinationSize, size_t memberListLen)
        : RecordView<Const>(record, Fields::kHeaderSize + reportLen + destinationSize),
          reportLen_(reportLen), destinationSize_(destinationSize), memberListLen_(memberListLen) {}
    DIALMAP_FIELD(uint32_t, registered, setRegistered, 0, Fields::registered)
    DIALMAP_FIELD(uint16_t, subAddress, setSubAddress, 0, Fields::subAddress)
    DIALMAP_FIELD(uint16_t, password, setPassword, 0, Fields::password)
    DIALMAP_FIELD(uint32_t, setting1, setSetting1, 0, Fields::setting1)
    DIALMAP_FIELD(uint32_t, setting2, setSetting2, 0, Fields::setting2)
    std::span<Byte> reportAddress() const { return this->span(Fields::kHeaderSize, reportLen_); }
    // The memberListLen bytes of the destination list that are used.
    std::span<Byte> destinations() const {
        return this->span(Fields::kHeaderSize + reportLen_, memberListLen_);
    }
    std::span<Byte> destinationBuffer() const {
        return this->span(Fields::kHeaderSize + reportLen_, destinationSize_);
    }

private:
    size_t reportLen_ = 0;
    size_t destinationSize_ = 0;
    size_t memberListLen_ = 0;
};
using RelayBoxRef = BasicRelayBoxRef<false>;
using ConstRelayBoxRef = BasicRelayBoxRef<true>;

// A record of IMG_ENC_KEY.
template <bool Const> class BasicEncKeyRef : public RecordView<Const> {
public:
    using Byte = typename RecordView<Const>::Byte;
    BasicEncKeyRef() = default;
    using Fields = layout::EncKeyFields;
    explicit BasicEncKeyRef(Byte* record) : RecordView<Const>(record, Fields::kSize) {}
    DIALMAP_FIELD(uint32_t, registered, setRegistered, 0, Fields::registered)
    std::span<Byte> key() const { return this->span(Fields::kKey, Fields::kKeySize); }
};
using EncKeyRef = BasicEncKeyRef<false>;
using ConstEncKeyRef = BasicEncKeyRef<true>;

// IMG_NETFAX.
template <bool Const> class BasicNetfaxRef : public RecordView<Const> {
public:
    using Byte = typename RecordView<Const>::Byte;
    BasicNetfaxRef() = default;
    BasicNetfaxRef(Byte* record, const layout::NetfaxLayout& l)
        : RecordView<Const>(record, l.memorySize), l_(l) {}
    using Port = layout::NetfaxPortFields;
    DIALMAP_FIELD(uint16_t, txFolder1, setTxFolder1, 0, Port::txFolder)
    DIALMAP_FIELD(uint16_t, rxFolder1, setRxFolder1, 0, Port::rxFolder)
    DIALMAP_FIELD(uint16_t, txFolder2, setTxFolder2, l_.port2Offset, Port::txFolder)
    DIALMAP_FIELD(uint16_t, rxFolder2, setRxFolder2, l_.port2Offset, Port::rxFolder)

    // The text up to its terminator, as bytes of the interface code page.
    std::string text(layout::NetfaxText which) const {
        auto b = buffer(which);
        size_t n = 0;
        while (n < b.size() && b[n] != 0)
            ++n;
        return std::string(reinterpret_cast<const char*>(b.data()), n);
    }
    // Stores a text, cut to what the image stores of the field, zero-filled.
    void setText(layout::NetfaxText which, const std::string& value) const requires(!Const) {
        auto b = buffer(which);
        const size_t n = std::min(value.size(), capacity(which));
        std::fill(b.begin(), b.end(), uint8_t(0));
        std::copy_n(reinterpret_cast<const uint8_t*>(value.data()), n, b.begin());
    }
    // Longest text the field keeps in an image of the current layout (the in-memory buffer
    // adds the terminator).
    size_t capacity(layout::NetfaxText which) const {
        const size_t room = l_.buffer[which] - 1;
        return l_.stored[which] ? std::min(l_.stored[which], room) : room;
    }
    std::span<Byte> buffer(layout::NetfaxText which) const {
        return this->span(l_.offset[which], l_.buffer[which]);
    }

private:
    layout::NetfaxLayout l_;
};
using NetfaxRef = BasicNetfaxRef<false>;
using ConstNetfaxRef = BasicNetfaxRef<true>;

#undef DIALMAP_FIELD

} // namespace dialmap
