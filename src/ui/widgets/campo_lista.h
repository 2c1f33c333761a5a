#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class EtiquetaLinea;

// A labelled drop-down in the theme's field form: the label above, a chevron
// at the right end, the current value cut with "…" when it does not fit.
//
// - A wheel turned over it scrolls the surrounding form and never changes the
//   choice the user is scrolling past.
// - With nothing chosen it shows its placeholder dimmed, as a text field does.
// - Its list opens tall enough for up to `kFilasVisibles` entries, then scrolls.
// - A screen reader names it by its label ("Category"); the current value is
//   its value, not its name.
class CampoLista : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFilasVisibles = 10;

    // Has every drop-down of the application read by its name, with its
    // current text as its value; called once at start, and by each field.
    static void instalarAccesibilidad();

    // `nombreObjeto` names the drop-down itself, which screens and tests look for.
    CampoLista(const QString &etiqueta, const QString &nombreObjeto, QWidget *padre = nullptr);

    QComboBox *combo() const { return _combo; }
    QString etiqueta() const;
    int indiceActual() const;

    // Replaces the entries and chooses `actual` (-1: none) without reporting
    // a change: only the user's choices are reported.
    void establecerOpciones(const QStringList &textos, int actual);
    // Shown dimmed while nothing is chosen.
    void establecerMarcador(const QString &texto);
    // The value as drawn at the present width, ending in "…" when cut.
    QString textoVisible() const;

signals:
    void indiceCambiado(int indice);

private:
    void _marcarVacio();

    EtiquetaLinea *_etiqueta;
    QComboBox *_combo;
};
