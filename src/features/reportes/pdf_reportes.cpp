/*
 * Renders a reports PDF into memory and saves it to the export folder. generar writes a large
 * title and a grey subtitle. It then places each recorded QPicture, scaled to the page width and
 * moved to a new page when it does not fit. Below wherever the pictures end, it hands the painter
 * to DibujoTabla, which lays out the tables and repeats their headers on each page. tablas builds
 * the category and month tables from DatosReportes, passing category names through sinEmoji.
 * exportar calls generar and writes the bytes through QSaveFile.
 */
#include "features/reportes/pdf_reportes.h"

#include "database/errores.h"
#include "ui/theme/app_theme.h"
#include "utilidades/dinero.h"
#include "utilidades/exportador.h"
#include "utilidades/formato_moneda.h"
#include "ui/navegacion/texto_error.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <stdexcept>

namespace pdf_reportes {

namespace {

// Fill of each table header and colour of the rule drawn above a footer row.
const QColor kVerde(0x2D, 0x6A, 0x4F);
const QColor kGrisClaro(0xF5, 0xF5, 0xF5);

// Pictographs, the symbol blocks with emoji forms, and what builds a
// sequence of them (joiner, selectors, keycap, tags).
bool esEmoji(char32_t c)
{
    return c >= 0x1F000 || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF) || c == 0x200D || c == 0xFE0F
           || c == 0xFE0E || c == 0x20E3 || (c >= 0xE0020 && c <= 0xE007F);
}

// Cells at 96 dots per inch, as the pictures.
class DibujoTabla {
public:
    // Row height is the normal font's line height, measured on the PDF writer and so at its
    // resolution, plus 5 units of padding above and below. Header, body and footer rows all use
    // it.
    DibujoTabla(QPainter &p, QPdfWriter &pdf, qreal ancho, qreal altoPagina) : _p(p), _pdf(pdf), _ancho(ancho), _altoPagina(altoPagina)
    {
        _normal = QFont(AppTheme::familiaTexto());
        _normal.setPixelSize(12);
        // Unshaped, so every character (a minus sign too) stays in the
        // page's text and can be searched and copied.
        _normal.setStyleStrategy(QFont::PreferNoShaping);
        // Bold and title fonts are copies of _normal, so they keep its family and its no-shaping
        // strategy.
        _negrita = _normal;
        _negrita.setWeight(QFont::Bold);
        _titulo = _normal;
        _titulo.setPixelSize(16);
        _titulo.setWeight(QFont::Bold);
        _altoFila = QFontMetricsF(_normal, &_pdf).height() + 2 * kRellenoY;
    }

    // Draws one table from y and returns where the next one may start, 16 units below its last
    // row. Each page break goes through pagina() and then redraws the header, so every page of a
    // long table opens with its column names.
    qreal dibujar(const Tabla &t, qreal y)
    {
        // The title needs its own height plus room for the header and one row. The y > 0 test
        // keeps a table that already starts at the top of a page from asking for another page.
        const qreal altoTitulo = QFontMetricsF(_titulo, &_pdf).height() + 6;
        // The title never stays alone at the foot of a page.
        if (y > 0 && y + altoTitulo + 2 * _altoFila > _altoPagina)
            y = pagina();
        _p.setFont(_titulo);
        _p.setPen(Qt::black);
        _p.drawText(QRectF(0, y, _ancho, altoTitulo), Qt::AlignLeft | Qt::AlignVCenter, t.titulo);
        y += altoTitulo;
        y = cabecera(t, y);
        for (qsizetype i = 0; i < t.filas.size(); ++i) {
            if (y + _altoFila > _altoPagina)
                y = cabecera(t, pagina());
            // Odd indexes get the grey band, so the second, fourth and later rows are shaded and
            // the first is not.
            fila(t.filas[i], y, i % 2 == 1, _normal);
            y += _altoFila;
        }
        // A footer is drawn only when it has cells, with a rule along its top edge. A break just
        // before it still repeats the header.
        if (!t.pie.isEmpty()) {
            if (y + _altoFila > _altoPagina)
                y = cabecera(t, pagina());
            _p.setPen(QPen(kVerde, 1));
            _p.drawLine(QPointF(0, y), QPointF(_ancho, y));
            fila(t.pie, y, false, _negrita);
            y += _altoFila;
        }
        return y + 16;
    }

private:
    static constexpr qreal kRellenoX = 6;
    static constexpr qreal kRellenoY = 5;
    static constexpr qreal kAnchoCifra = 130;

    // Throws instead of drawing over a full page when the writer refuses a new one. The returned 0
    // is the top of the new page.
    qreal pagina()
    {
        if (!_pdf.newPage())
            throw ErrorOperacion(QStringLiteral("No se pudo añadir una página al PDF."));
        return 0;
    }

    // The first column takes what the figures leave; figures are right-aligned.
    QRectF celda(int columna, int columnas, qreal y) const
    {
        // Example on the 720-unit Letter width with 3 columns: primera = 720 - 2*130 = 460, so
        // column 0 spans 0 to 460 and columns 1 and 2 start at 460 and 590. The padding leaves
        // text boxes 448 and 118 wide.
        const qreal primera = _ancho - (columnas - 1) * kAnchoCifra;
        const qreal x = columna == 0 ? 0 : primera + (columna - 1) * kAnchoCifra;
        return QRectF(x + kRellenoX, y, (columna == 0 ? primera : kAnchoCifra) - 2 * kRellenoX, _altoFila);
    }

    // The column count here comes from encabezados, while fila takes it from each row's own cells.
    qreal cabecera(const Tabla &t, qreal y)
    {
        _p.fillRect(QRectF(0, y, _ancho, _altoFila), kVerde);
        _p.setPen(Qt::white);
        _p.setFont(_negrita);
        for (int c = 0; c < t.encabezados.size(); ++c)
            _p.drawText(celda(c, int(t.encabezados.size()), y), (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                        t.encabezados[c]);
        return y + _altoFila;
    }

    void fila(const QStringList &celdas, qreal y, bool alterna, const QFont &fuente)
    {
        if (alterna)
            _p.fillRect(QRectF(0, y, _ancho, _altoFila), kGrisClaro);
        _p.setPen(Qt::black);
        _p.setFont(fuente);
        // Text wider than its cell is cut with a trailing ellipsis, measured with the same font on
        // the PDF device, so a long category name does not run into the figures.
        const QFontMetricsF m(fuente, &_pdf);
        for (int c = 0; c < celdas.size(); ++c) {
            const QRectF caja = celda(c, int(celdas.size()), y);
            _p.drawText(caja, (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                        m.elidedText(celdas[c], Qt::ElideRight, caja.width()));
        }
    }

    QPainter &_p;
    QPdfWriter &_pdf;
    qreal _ancho;
    qreal _altoPagina;
    QFont _normal, _negrita, _titulo;
    qreal _altoFila = 0;
};

} // namespace

// The categories' title gets the month's name after a middle dot.
QList<Tabla> tablas(const DatosReportes &datos, const TextosTablas &textos, const QLocale &locale)
{
    Tabla categorias{textos.tituloCategorias + QStringLiteral(" \u00B7 ") + datos_reportes::tituloMes(datos.mes, locale),
                     {textos.categoria, textos.monto, textos.parte},
                     {},
                     {}};
    for (const DatoCategoriaReporte &c : datos.categorias) {
        // Share in percent of the month's total; a total of zero or less gives 0 instead of a
        // division. Example: 25 of a total of 200 gives 12.5, shown with one decimal in the
        // locale's style, as 12.5% or 12,5%.
        const double parte = datos.totalMes > 0 ? c.total / datos.totalMes * 100 : 0.0;
        categorias.filas << QStringList{sinEmoji(c.nombre), formatearMoneda(c.total), locale.toString(parte, 'f', 1) + QLatin1Char('%')};
    }
    // The footer shows 100% only when there are categories; with none its share cell is left
    // empty.
    categorias.pie = {textos.total, formatearMoneda(datos.totalMes), datos.categorias.isEmpty() ? QString() : locale.toString(100.0, 'f', 1) + QLatin1Char('%')};

    Tabla meses{textos.tituloMeses, {textos.mes, textos.ingresos, textos.gastos, textos.saldo}, {}, {}};
    for (const DatoMesReporte &m : datos.meses)
        meses.filas << QStringList{datos_reportes::tituloMes(m.mes, locale), formatearMoneda(m.ingresos), formatearMoneda(m.gastos),
                                   formatearMoneda(m.saldoFinal)};
    return {categorias, meses};
}

const Paleta &paletaImpresion()
{
    return AppTheme::light();
}

// Works on UCS-4, so a pictograph outside the basic plane, stored as two UTF-16 units, is dropped
// whole. simplified() then trims and collapses the spaces left behind: a pictograph, a space and
// Food become Food.
QString sinEmoji(const QString &texto)
{
    QList<char32_t> resto;
    for (const char32_t c : texto.toUcs4())
        if (!esEmoji(c))
            resto << c;
    return QString::fromUcs4(resto.constData(), resto.size()).simplified();
}

// Paints into a QBuffer over bytes, so nothing touches the disk, and the array holds a finished
// PDF only after p.end() returns. If the painter fails to start or to finish, std::runtime_error
// is thrown.
QByteArray generar(const QString &titulo, const QString &subtitulo, const QList<QPicture> &secciones, const QList<Tabla> &tablas)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(titulo);
    pdf.setCreator(QStringLiteral("Ordavi Finance"));
    // Letter with 36-point margins: at 96 units per inch the paint rectangle is 816 - 96 = 720
    // units wide and 1056 - 96 = 960 high. These are the sizes the pictures and tables are fitted
    // to.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36), QPageLayout::Point));
    // The pictures are recorded at the screen's 96 dots per inch; at the same
    // resolution here they replay one to one.
    pdf.setResolution(96);
    QPainter p;
    if (!p.begin(&pdf))
        throw std::runtime_error("PDF");
    // Coordinates from here on are relative to the top-left of the paint rectangle, so y = 0 is
    // the top margin of the current page.
    const QRectF pagina = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const qreal ancho = pagina.width();
    qreal y = 0;

    QFont fuenteTitulo(AppTheme::familiaTexto());
    fuenteTitulo.setPixelSize(26);
    fuenteTitulo.setWeight(QFont::Bold);
    p.setFont(fuenteTitulo);
    p.setPen(Qt::black);
    const qreal altoTitulo = QFontMetricsF(fuenteTitulo).height();
    p.drawText(QRectF(0, y, ancho, altoTitulo), Qt::AlignLeft | Qt::AlignVCenter, titulo);
    y += altoTitulo + 2;
    QFont fuenteSub(AppTheme::familiaTexto());
    fuenteSub.setPixelSize(16);
    p.setFont(fuenteSub);
    p.setPen(QColor(0x55, 0x55, 0x55));
    const qreal altoSub = QFontMetricsF(fuenteSub).height();
    p.drawText(QRectF(0, y, ancho, altoSub), Qt::AlignLeft | Qt::AlignVCenter, subtitulo);
    y += altoSub + 12;

    // Each section is a recorded card. One with an empty bounding rectangle is skipped and takes
    // no space.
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
        // The picture's bounding rectangle need not start at the origin; shifting by its top-left
        // puts the card's corner at (0, y).
        p.translate(-caja.topLeft());
        p.drawPicture(0, 0, seccion);
        p.restore();
        y += alto + 12;
    }
    // Tables continue from the y the last card left, on the same page when there is room.
    DibujoTabla dibujo(p, pdf, ancho, pagina.height());
    for (const Tabla &t : tablas)
        y = dibujo.dibujar(t, y);
    if (!p.end())
        throw std::runtime_error("PDF");
    return bytes;
}

// The named file changes only when QSaveFile::commit succeeds, so a failed write leaves any
// earlier export as it was. The error shown is QSaveFile's own text.
QString exportar(const QString &titulo, const QString &subtitulo, const QList<QPicture> &secciones, const QList<Tabla> &tablas)
{
    const QByteArray bytes = generar(titulo, subtitulo, secciones, tablas);
    // The name joins title and subtitle with a space, and Exportador::_slugMes turns the result
    // into the file's slug.
    QSaveFile archivo(Exportador::carpetaExportacion() + QStringLiteral("/ordavi_%1.pdf").arg(Exportador::_slugMes(titulo + QLatin1Char(' ') + subtitulo)));
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(bytes) != bytes.size() || !archivo.commit())
        throw ErrorMostrable(archivo.errorString());
    return archivo.fileName();
}

} // namespace pdf_reportes
