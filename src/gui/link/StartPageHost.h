#pragma once

#include <string>

namespace dialmap {
class ComLibrary;
class LinkDocument;
struct LinkState;
} // namespace dialmap

// What the start page asks of the device link it sits on: the library, document and connection
// state an exchange works with, the receive itself, and the frame's steps around it.
class StartPageHost {
public:
    virtual ~StartPageHost() = default;

    virtual dialmap::ComLibrary& Library() const = 0;
    virtual dialmap::LinkDocument& Document() const = 0;
    virtual dialmap::LinkState& State() = 0;

    // Receives everything from NAME (IP may be empty) with the administrator PASSWORD.
    virtual bool Receive(const std::string& name, const std::string& ip,
                         const std::string& password) = 0;
    // "...": the main window's Open command.
    virtual void BrowseDataFile() = 0;
    // New data is on hand: own information is shown.
    virtual void ShowOwnInformation() = 0;
};
