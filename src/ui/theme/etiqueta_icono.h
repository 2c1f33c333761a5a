#pragma once

#include <QColor>
#include <QLabel>

// A label showing one glyph of the icon font. For a screen reader it is a
// picture with no name, never its ligature ("south_west"); an icon that
// carries meaning is given an accessible name that says it ("Income").
class EtiquetaIcono : public QLabel {
    Q_OBJECT
public:
    // The colour follows `color` or, when invalid, the label's text colour.
    EtiquetaIcono(const QString &ligadura, int tamano, const QColor &color = QColor(), QWidget *padre = nullptr);
    QString ligadura() const { return text(); }
};
