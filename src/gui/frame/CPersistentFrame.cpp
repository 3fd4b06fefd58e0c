#include "gui/frame/CPersistentFrame.h"

#include "core/navigation/ProfilePlacement.h"
#include "core/platform/SettingsFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

using namespace dialmap;

namespace {

// Right and bottom lie one past the last pixel: a QRect at 10, 20 of size 300 x 200 becomes {10,
// 20, 310, 220}, while QRect::right() would give 309.
PlacementRect ToPlacement(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect ToQRect(const PlacementRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

} // namespace

CPersistentFrame::CPersistentFrame(QWidget* parent) : QMainWindow(parent) {}

CPersistentFrame::~CPersistentFrame() {
    // A frame that was never shown has no placement worth keeping.
    if (PlacementPending())
        StorePlacement();
}

void CPersistentFrame::SetPlacementProfile(std::shared_ptr<PlacementProfile> profile) {
    m_profile = std::move(profile);
}

std::shared_ptr<PlacementProfile> CPersistentFrame::Profile() {
    if (!m_profile)
        m_profile = std::make_shared<ProfilePlacement>(AppProfile());
    return m_profile;
}

void CPersistentFrame::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for example when a minimized window is
    // opened again, and must not move the window.
    if (m_firstActivation && !event->spontaneous()) {
        m_firstActivation = 0;
        RestorePlacement();
    }
    QMainWindow::showEvent(event);
}

void CPersistentFrame::RestorePlacement() {
    m_firstActivation = 0;
    QScreen* primary = QGuiApplication::primaryScreen();
    const QRect primaryRect = primary ? primary->geometry() : QRect(0, 0, 1024, 768);
    const QRect available = primary ? primary->availableGeometry() : primaryRect;
    const QSize wanted = FirstStartSize(available.size());
    PlacementPlan plan = PlanRestore(ReadPlacement(*Profile()), primaryRect.width(),
                                     primaryRect.height(), {wanted.width(), wanted.height()});
    std::vector<PlacementRect> screens;
    for (QScreen* screen : QGuiApplication::screens())
        screens.push_back(ToPlacement(screen->availableGeometry()));
    const PlacementRect primaryArea =
        primary ? ToPlacement(primary->availableGeometry()) : ToPlacement(primaryRect);
    if (!screens.empty())
        plan.normal = KeepOnScreen(plan.normal, screens, primaryArea);

    if (QWidget* bar = PlacementToolbar())
        bar->setVisible(plan.toolbarVisible);
    if (QWidget* bar = PlacementStatusBar())
        bar->setVisible(plan.statusBarVisible);
    setGeometry(ToQRect(plan.normal));
    switch (plan.showCommand) {
    case kShowMaximized:
        setWindowState(Qt::WindowMaximized);
        break;
    case kShowMinimizedNoActive:
        setWindowState(plan.flags ? (Qt::WindowMinimized | Qt::WindowMaximized)
                                  : Qt::WindowMinimized);
        break;
    default:
        setWindowState(Qt::WindowNoState);
        break;
    }
}

void CPersistentFrame::StorePlacement() {
    m_stored = true;
    const Qt::WindowStates state = windowState();
    int showCommand = kShowNormal;
    int flags = 0;
    // Minimized is tested first because the maximized bit can be set along with it; that bit then
    // survives in the flags. Full screen is stored as maximized.
    if (state & Qt::WindowMinimized) {
        showCommand = kShowMinimizedNoActive;
        flags = (state & Qt::WindowMaximized) ? kPlacementRestoreToMaximized : 0;
    } else if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        showCommand = kShowMaximized;
    }
    const QRect normal = (state == Qt::WindowNoState) ? geometry() : normalGeometry();
    QWidget* toolbar = PlacementToolbar();
    QWidget* statusBar = PlacementStatusBar();
    // isHidden() is used because isVisible() would also be false for a shown bar whose frame is
    // not on screen.
    const StoredPlacement stored =
        PlanStore(ToPlacement(normal.isValid() ? normal : geometry()), showCommand, flags,
                  toolbar && !toolbar->isHidden(), statusBar && !statusBar->isHidden());
    WritePlacement(*Profile(), stored, toolbar != nullptr, statusBar != nullptr);
}
