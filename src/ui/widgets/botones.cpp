/*
 * Factories for themed buttons. Each installs the Enter filter, sets a pointer cursor and an
 * accessible name, and tags the button with a property the style sheet selects on. The text
 * variants share crear and differ only in the "variante" value. Chips are tagged "chip" and may be
 * checkable. Icon buttons show a ligature as their text, with the description as both tooltip and
 * accessible name.
 */
#include "ui/widgets/botones.h"

#include "ui/widgets/activacion_teclado.h"
#include "ui/theme/app_theme.h"

namespace botones {

namespace {
// The variant is stored as a QString property, with the value exactly as passed.
QPushButton *crear(const QString &texto, const char *variante, QWidget *padre)
{
    ActivacionTeclado::instalar();
    auto *b = new QPushButton(texto, padre);
    b->setProperty("variante", QString::fromLatin1(variante));
    b->setCursor(Qt::PointingHandCursor);
    b->setAccessibleName(texto);
    return b;
}
} // namespace

QPushButton *relleno(const QString &t, QWidget *p) { return crear(t, "relleno", p); }
QPushButton *contorno(const QString &t, QWidget *p) { return crear(t, "contorno", p); }
QPushButton *pildora(const QString &t, QWidget *p) { return crear(t, "pildora", p); }
QPushButton *texto(const QString &t, QWidget *p) { return crear(t, "texto", p); }
QPushButton *peligro(const QString &t, QWidget *p) { return crear(t, "peligro", p); }

// A chip carries no "variante"; the style sheet picks it out by the "chip" property.
QPushButton *chip(const QString &t, bool marcable, QWidget *p)
{
    ActivacionTeclado::instalar();
    auto *b = new QPushButton(t, p);
    b->setProperty("chip", true);
    b->setCheckable(marcable);
    b->setCursor(Qt::PointingHandCursor);
    b->setAccessibleName(t);
    return b;
}

QToolButton *icono(const QString &ligadura, const QString &descripcion, QWidget *p)
{
    ActivacionTeclado::instalar();
    auto *b = new QToolButton(p);
    b->setText(ligadura);
    b->setToolTip(descripcion);
    b->setAccessibleName(descripcion);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoRaise(true);
    // The size hint would measure the ligature's letters, not its one glyph:
    // a touch target's square instead, which a screen may still change.
    b->setFixedSize(44, 44);
    return b;
}

QToolButton *iconoBarra(const QString &ligadura, const QString &descripcion, QWidget *p)
{
    QToolButton *b = icono(ligadura, descripcion, p);
    // The faded colour is the title-bar text at 40 % alpha. It is written as #AARRGGBB so the
    // alpha survives into the style sheet.
    QColor apagado = AppTheme::actual().barraTituloTexto;
    apagado.setAlphaF(0.4);
    b->setStyleSheet(QStringLiteral("QToolButton:disabled { color: %1; }").arg(apagado.name(QColor::HexArgb)));
    b->setEnabled(false);
    return b;
}

} // namespace botones
