#pragma once

#include <QString>

// What the main frame asks of the device link: the connection state and the connection and
// send commands. A frame without a link has those commands disabled.
class FrameLink {
public:
    virtual ~FrameLink() = default;

    virtual bool Connected() const = 0;
    // The device address of the data on hand, shown in the connection pane.
    virtual QString DeviceAddress() const = 0;

    virtual void ChangeConnection() = 0;
    // Receives the data again from the device it came from, or from one the search finds.
    virtual void ReceiveFromDevice() {}
    // "Send data" for the entry on screen, or "Send all data" when SENDALL.
    virtual void SendData(int entryOnScreen, bool sendAll) = 0;
    // Whether "Send data" / "Send all data" first compare with the device (remembered).
    virtual bool CompareBeforeSend(bool /*sendAll*/) const { return false; }
    virtual void SetCompareBeforeSend(bool /*sendAll*/, bool /*on*/) {}
    // The address book on hand to several devices at once.
    virtual void SendToSeveralDevices() {}
};
