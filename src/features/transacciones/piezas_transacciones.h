#pragma once

#include "ui/plataforma/plataforma.h"

#include <QColor>
#include <QString>
#include <QToolButton>
#include <functional>

class Pagina;
class QLabel;
class QScrollArea;

// Pieces the transaction screens share.
namespace piezas {

// "900 B", "1.5 KB", "2.4 MB".
QString formatearTamano(qint64 bytes);

// Opens a page over the current screen: pushed on the window's navigator, or
// on its own window where there is none (the gallery, a test).
void abrirPagina(QWidget *desde, Pagina *pagina, std::function<void(bool)> alCerrar = {});

// The sheet with "Camera", "Gallery" and "PDF / File". A choice closes the
// sheet first and then runs its action.
void abrirHojaAdjuntar(QWidget *origen, std::function<void(FuenteImagen)> alElegirImagen, std::function<void()> alElegirPdf);

// Replaces a scroll area's content. The old content is deleted later, not at
// once: the click that asked for the redraw may come from inside it.
void reemplazarContenido(QScrollArea *area, QWidget *nuevo);

// A square tile with rounded corners holding one icon, tinted with the
// icon's colour at 12 %.
QLabel *mosaicoIcono(const QString &ligadura, const QColor &color, int lado, int tamanoIcono, QWidget *padre = nullptr);

// A round floating action button that keeps to the bottom-right corner of
// its parent.
class BotonFlotante : public QToolButton {
    Q_OBJECT
public:
    BotonFlotante(const QString &ligadura, const QString &descripcion, QWidget *padre);
    // While busy the icon gives way to a small progress indicator.
    void establecerOcupado(bool ocupado);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void colocar();
    QString _ligadura;
    QWidget *_indicador;
};

} // namespace piezas
