/*
 * Builds the About box at fixed pixel positions: four labels made by one helper, and an OK button
 * wired to accept. Because the box deletes itself on close, accepting it also destroys it.
 */
#include "dialogs/AboutBox.h"

#include "platform/PlatformFonts.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace {
const QString kFont = QStringLiteral("Osaka");

QLabel *label(const QString &text, int size, Qt::Alignment alignment, const QRect &geometry, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(PlatformFonts::font(kFont, size));
    // Vertical centring is always added, so callers pass only the horizontal alignment.
    l->setAlignment(alignment | Qt::AlignVCenter);
    l->setGeometry(geometry);
    return l;
}
} // namespace

AboutBox::AboutBox(const QString &name, const QString &version, QWidget *parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // A plain box: no title bar.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(300, 300);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, QColor(255, 255, 255));
    setPalette(white);
    // A frameless window has no frame, so the style sheet draws the black border. The type
    // selector matches the box and not its child labels.
    setStyleSheet(QStringLiteral("AboutBox { border: 1px solid black; }"));

    m_appName = label(name, 18, Qt::AlignHCenter, QRect(50, 36, 200, 35), this);
    m_version = label(version, 12, Qt::AlignHCenter, QRect(50, 76, 200, 16), this);
    m_maker = label(QStringLiteral("Tessellane"), 12, Qt::AlignLeft, QRect(50, 124, 200, 18), this);
    m_development = label(QStringLiteral("System開発"), 12, Qt::AlignHCenter, QRect(50, 142, 200, 16), this);

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setGeometry(50, 247, 200, 20);
    m_okButton->setFont(PlatformFonts::font(kFont, 12));
    m_okButton->setDefault(true);
    // accept ends the dialog; with WA_DeleteOnClose that also frees the box and its labels.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
}
