#include "features/reportes/pdf_reportes.h"

#include "database/errores.h"
#include "utilidades/exportador.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <stdexcept>

namespace pdf_reportes {

QByteArray generar(const QString &titulo, const QString &subtitulo, const QList<QPicture> &secciones)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(titulo);
    pdf.setCreator(QStringLiteral("Ordavi Finance"));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36), QPageLayout::Point));
    // The pictures are recorded at the screen's 96 dots per inch; at the same
    // resolution here they replay one to one.
    pdf.setResolution(96);
    QPainter p;
    if (!p.begin(&pdf))
        throw std::runtime_error("PDF");
    const QRectF pagina = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const qreal ancho = pagina.width();
    qreal y = 0;

    QFont fuenteTitulo(QStringLiteral("Inter"));
    fuenteTitulo.setPixelSize(26);
    fuenteTitulo.setWeight(QFont::Bold);
    p.setFont(fuenteTitulo);
    p.setPen(Qt::black);
    const qreal altoTitulo = QFontMetricsF(fuenteTitulo).height();
    p.drawText(QRectF(0, y, ancho, altoTitulo), Qt::AlignLeft | Qt::AlignVCenter, titulo);
    y += altoTitulo + 2;
    QFont fuenteSub(QStringLiteral("Inter"));
    fuenteSub.setPixelSize(16);
    p.setFont(fuenteSub);
    p.setPen(QColor(0x55, 0x55, 0x55));
    const qreal altoSub = QFontMetricsF(fuenteSub).height();
    p.drawText(QRectF(0, y, ancho, altoSub), Qt::AlignLeft | Qt::AlignVCenter, subtitulo);
    y += altoSub + 12;

    for (const QPicture &seccion : secciones) {
        const QRect caja = seccion.boundingRect();
        if (caja.isEmpty())
            continue;
        // Never wider than the page; a card taller than what is left of the
        // page starts a new one.
        const qreal escala = std::min<qreal>(1.0, ancho / caja.width());
        const qreal alto = caja.height() * escala;
        if (y > 0 && y + alto > pagina.height()) {
            pdf.newPage();
            y = 0;
        }
        p.save();
        p.translate(0, y);
        p.scale(escala, escala);
        p.translate(-caja.topLeft());
        p.drawPicture(0, 0, seccion);
        p.restore();
        y += alto + 12;
    }
    if (!p.end())
        throw std::runtime_error("PDF");
    return bytes;
}

QString exportar(const QString &titulo, const QString &subtitulo, const QList<QPicture> &secciones)
{
    const QByteArray bytes = generar(titulo, subtitulo, secciones);
    QSaveFile archivo(Exportador::carpetaExportacion() + QStringLiteral("/ordavi_%1.pdf").arg(Exportador::_slugMes(titulo + QLatin1Char(' ') + subtitulo)));
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(bytes) != bytes.size() || !archivo.commit())
        throw ErrorOperacion(archivo.errorString());
    return archivo.fileName();
}

} // namespace pdf_reportes
