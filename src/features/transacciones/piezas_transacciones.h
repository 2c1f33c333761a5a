#pragma once

#include "ui/navegacion/navegador.h"
#include "ui/plataforma/plataforma.h"
#include "ui/widgets/mosaico_icono.h"

#include <QScrollArea>
#include <QString>
#include <functional>

// Pieces the transaction screens share.
namespace piezas {

// A day's header in the list: "Monday, Mar 3" / "Lunes 3 mar", and the
// day's net.
QWidget *encabezadoDia(const QString &fechaTexto, double neto);

// A list drawn a batch at a time: `dibujarMas` runs when the reader nears
// its end, and again while a short first batch leaves nothing to scroll.
QScrollArea *listaPorTandas(QWidget *dueno, const QString &nombre, std::function<void()> dibujarMas);

// "900 B", "1.5 KB", "2.4 MB".
QString formatearTamano(qint64 bytes);

// The sheet with "Camera", "Gallery" and "PDF / File". A choice closes the
// sheet first and then runs its action.
void abrirHojaAdjuntar(QWidget *origen, std::function<void(FuenteImagen)> alElegirImagen, std::function<void()> alElegirPdf);

// Old name of a shared piece, kept only until the form calls it by its own
// name (MosaicoIcono).
inline QLabel *mosaicoIcono(const QString &ligadura, const QColor &color, int lado, int tamanoIcono, QWidget *padre = nullptr)
{
    return new MosaicoIcono(ligadura, color, lado, tamanoIcono, 0.12, -1, padre);
}

} // namespace piezas
