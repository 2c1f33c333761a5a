/*
 * Sets up the icon label. The constructor applies the icon font, its size and a colour. On the
 * first label built, it also registers an accessibility factory. That factory presents every
 * EtiquetaIcono as a graphic whose only texts are its accessible name and description.
 */
#include "ui/theme/etiqueta_icono.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"

#include <QAccessibleWidget>

namespace {

// What assistive technology reads of an icon: a graphic with the name it
// was given, if any, and nothing of the glyph's text.
class IconoAccesible : public QAccessibleWidget {
public:
    // The Graphic role makes assistive technology treat it as a picture rather than as text.
    explicit IconoAccesible(QWidget *w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return widget()->accessibleName();
        case QAccessible::Description: return widget()->accessibleDescription();
        // Every other text, the label's ligature included, is reported empty.
        default: return QString();
        }
    }
};

// Null for any other object lets Qt try its other factories and its default interfaces.
QAccessibleInterface *fabricaIcono(const QString &, QObject *objeto)
{
    if (auto *icono = qobject_cast<EtiquetaIcono *>(objeto))
        return new IconoAccesible(icono);
    return nullptr;
}

} // namespace

EtiquetaIcono::EtiquetaIcono(const QString &ligadura, int tamano, const QColor &color, QWidget *padre) : QLabel(ligadura, padre)
{
    // The function-local static runs the installation once, on the first icon built.
    static const bool instalada = [] {
        QAccessible::installFactory(&fabricaIcono);
        return true;
    }();
    Q_UNUSED(instalada);
    setProperty("rol", QStringLiteral("icono"));
    setProperty("ligadura", ligadura);
    setFont(iconos::fuente(tamano));
    // The family and size are repeated in the widget's own style sheet, which takes precedence
    // over the application's rules. A 24 px icon gives "font-size: 24px;". An invalid colour adds
    // no color rule, so the inherited text colour applies.
    setStyleSheet(QStringLiteral("font-family: \"%1\"; font-size: %2px;%3")
                      .arg(AppTheme::familiaIconos())
                      .arg(tamano)
                      .arg(color.isValid() ? QStringLiteral(" color: %1;").arg(color.name(QColor::HexArgb)) : QString()));
    setAlignment(Qt::AlignCenter);
    // Four pixels larger than the glyph: a 24 px icon gets a 28×28 box.
    setFixedSize(tamano + 4, tamano + 4);
    setTextInteractionFlags(Qt::NoTextInteraction);
}
