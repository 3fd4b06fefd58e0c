#pragma once

#include "core/image/DeviceLimits.h"
#include "core/messages/MessageCatalogue.h"
#include "gui/shell/ViewServices.h"

#include <QWidget>
#include <optional>

class QLabel;

// A form view of the right pane: one instance per entry index, shown one at a time. When the
// navigation chooses its entry the pane calls Fill (the view takes working copies from the
// image); when another entry is chosen, before saving and before sending, Apply writes the
// copies back (0) or refuses (-1, after telling the user and focusing the field). A view keeps
// its working copies only while shown: ReleaseEditArrays drops them.
class FormView : public QWidget {
    Q_OBJECT
public:
    // A view that takes no data (the cover, the placeholders).
    explicit FormView(QWidget* parent = nullptr);
    // A view on the document: everything it reaches outside its widgets comes in SERVICES.
    explicit FormView(const ViewServices& services, QWidget* parent = nullptr);

    virtual void Fill() {}
    virtual int Apply() { return 0; }
    virtual void ReleaseEditArrays() {}
    // Shows record RECORD of the view's data selected (a list's row); views of one record
    // ignore it.
    virtual void ShowRecord(int record) { (void)record; }
    // The width the view needs to show its widest list with every column, 0 when it has no
    // such list. The main window opens wide enough for it.
    virtual int WidthForContent() const { return 0; }

protected:
    // Only a view on the document has services.
    const ViewServices& Services() const { return *m_services; }
    // The image the view shows.
    dialmap::DeviceImage& ViewImage() const { return m_services->image.image; }
    // The limits of the loaded storage; before any data, the limits of the profile.
    const dialmap::DeviceLimits& ViewLimits() const;
    // An edit of the working copies: the document is modified and the view has pending edits.
    void MarkEdited();
    // The working copies match the image again (after a fill or an apply).
    void ClearViewEdited();
    // Shows catalogue message CODE; answers the button pressed for questions.
    dialmap::MessageAnswer ShowMessage(dialmap::MessageCode code) const;
    // A message whose text starts with TEXT (interface code-page bytes).
    dialmap::MessageAnswer ShowMessageWithText(dialmap::MessageCode code,
                                               const std::string& text) const;
    // Selects another entry of the navigation tree (edits on screen are settled first).
    void SelectEntry(int entryIndex);
    // Where an operation records its undo step (dialmap::UndoScope); null without undo.
    dialmap::UndoHistory* History() const { return m_services ? m_services->undo : nullptr; }
    // Says in the status bar what an operation did.
    void ShowStatus(const QString& text) const {
        if (m_services && m_services->status)
            m_services->status(text);
    }

private:
    std::optional<ViewServices> m_services;
};

// Stand-in for a view that is not built yet: shows its title and takes no data.
class CPlaceholderView : public FormView {
    Q_OBJECT
public:
    explicit CPlaceholderView(const QString& title, QWidget* parent = nullptr);
    void SetTitle(const QString& title);

private:
    QLabel* m_title;
};

// The blank view of the folder entries.
class CDlgCover : public FormView {
    Q_OBJECT
public:
    explicit CDlgCover(QWidget* parent = nullptr);
};
