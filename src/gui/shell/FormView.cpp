/*
 * Gives the pages a common base that reaches the shared services: limits, edit flags, messages and
 * navigation. A view may be built without services; the marking and navigation methods then do
 * nothing, and messages go out with a null message service.
 */
#include "gui/shell/FormView.h"

#include "core/image/DeviceImage.h"
#include "core/messages/MessageCatalogue.h"

#include <QLabel>
#include <QVBoxLayout>

FormView::FormView(QWidget* parent) : QWidget(parent) {}

FormView::FormView(const ViewServices& services, QWidget* parent) : FormView(parent) {
    m_services.emplace(services);
}

// Needs a view built with services. A loaded image decides by its own layout; an empty one falls
// back on the context's limits.
const dialmap::DeviceLimits& FormView::ViewLimits() const {
    const dialmap::ImageContext& image = m_services->image;
    return image.image.hasItems() ? image.image.layout() : image.limits;
}

void FormView::MarkEdited() {
    if (m_services && m_services->flags)
        m_services->flags->MarkEdited();
}

void FormView::ClearViewEdited() {
    if (m_services && m_services->flags)
        m_services->flags->ClearViewEdited();
}

dialmap::MessageAnswer FormView::ShowMessage(dialmap::MessageCode code) const {
    // The namespace is spelled out because the plain name would find this member function again.
    return dialmap::ShowMessage(m_services ? m_services->messages : nullptr, code);
}

dialmap::MessageAnswer FormView::ShowMessageWithText(dialmap::MessageCode code,
                                                     const std::string& text) const {
    return dialmap::ShowMessageWithText(m_services ? m_services->messages : nullptr, code, text);
}

void FormView::SelectEntry(int entryIndex) {
    if (m_services && m_services->navigation)
        m_services->navigation->SelectEntry(entryIndex);
}

CPlaceholderView::CPlaceholderView(const QString& title, QWidget* parent)
    : FormView(parent), m_title(new QLabel(title, this)) {
    QFont font = m_title->font();
    font.setBold(true);
    // Scales whatever font the style supplies: 10 points become 14.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    m_title->setFont(font);
    m_title->setObjectName(QStringLiteral("title"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    // The stretch takes the spare height and keeps the title at the top.
    layout->addStretch(1);
}

void CPlaceholderView::SetTitle(const QString& title) {
    m_title->setText(title);
}

CDlgCover::CDlgCover(QWidget* parent) : FormView(parent) {
    setObjectName(QStringLiteral("coverView"));
}
