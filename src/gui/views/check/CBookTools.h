#pragma once

#include <QCoreApplication>

#include "core/image/ImageContext.h"
#include "gui/shell/FrameBookTools.h"

#include <QString>
#include <functional>

class EntrySelector;
class QWidget;
namespace dialmap {
class FileChooser;
class MessagePresenter;
} // namespace dialmap

// The commands on the whole address book of the image: the check report, the CSV export and
// the printed book (preview, print, PDF).
class CBookTools : public FrameBookTools {
    Q_DECLARE_TR_FUNCTIONS(CBookTools)

public:
    explicit CBookTools(dialmap::ImageContext image);

    // The window the dialogs belong to and the navigation their rows use.
    void SetFrame(QWidget* window, EntrySelector* navigation);
    // Replaces the save dialog (tests); null puts the platform's back.
    void SetFileChooser(dialmap::FileChooser* chooser) { m_chooser = chooser; }
    // Where the failure of a written file is said.
    void SetMessages(dialmap::MessagePresenter* messages) { m_messages = messages; }
    // Where a written file is reported (the status bar).
    void SetStatus(std::function<void(const QString&)> status) { m_status = std::move(status); }

    void CheckData() override;
    void ExportData() override;
    void PrintPreview() override;
    void Print() override;
    void SaveAsPdf() override;

private:
    dialmap::ImageContext m_image;
    QWidget* m_window = nullptr;
    EntrySelector* m_navigation = nullptr;
    dialmap::FileChooser* m_chooser = nullptr;
    dialmap::MessagePresenter* m_messages = nullptr;
    std::function<void(const QString&)> m_status;
};
