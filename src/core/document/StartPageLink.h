#pragma once

#include <QString>

namespace dialmap {

// What the document changes on the start page and in the connection state when data is opened,
// saved or dropped. The start page implements it; until it does, StartPageState keeps the
// values so that they can be read back.
class StartPageLink {
public:
    virtual ~StartPageLink() = default;

    // The "Saved File" path field.
    virtual QString SavedFile() const = 0;
    virtual void SetSavedFile(const QString& path) = 0;
    // Back to the state of its first showing, with an empty "Saved File" field.
    virtual void ResetToInitialState() = 0;
    // The data on hand is offline data (opened from a file or created).
    virtual void SetOfflineMode(bool offline) = 0;
    // The application's connected flag, and connected together with connectionChanged.
    virtual void ClearConnected() = 0;
    virtual void ClearConnectionState() = 0;
};

// The values alone, without a page.
class StartPageState : public StartPageLink {
public:
    QString SavedFile() const override { return savedFile; }
    void SetSavedFile(const QString& path) override { savedFile = path; }
    void ResetToInitialState() override {
        savedFile.clear();
        offlineMode = false;
    }
    void SetOfflineMode(bool offline) override { offlineMode = offline; }
    void ClearConnected() override { connected = false; }
    void ClearConnectionState() override {
        connected = false;
        connectionChanged = false;
    }

    QString savedFile;
    bool offlineMode = false;
    bool connected = false;
    bool connectionChanged = false;
};

} // namespace dialmap
