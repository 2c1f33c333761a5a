/*
 * Turns transactions, generic tables, free text and a yearly business summary into CSV or PDF
 * bytes, and writes them into a per-user temporary folder. The PDF side stacks small pieces:
 * DocumentoPdf owns a QPdfWriter painting into an in-memory buffer on Letter pages at 72 dpi, so
 * one unit is one point; Estilo pairs a font with metrics of that device; disponer and pintar lay
 * out and draw text, and PintorEmoji paints colour-font glyphs as images over the gaps the writer
 * leaves. TablaPdf, TextoPdf and ResumenFiscalPdf each build one document, returned by a single
 * call to generar, which ends the painter. The exportar methods hand the bytes to _escribir, which
 * writes a temporary file and renames it.
 */
#include "utilidades/exportador.h"

#include "database/errores.h"
#include "utilidades/dinero.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRawFont>
#include <QTemporaryFile>
#include <QScreen>
#include <QTextLayout>
#include <array>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Green marks the brand, income and positive totals, red expenses and losses; the greys serve
// labels, notes and row stripes.
const QColor kVerde(0x2D, 0x6A, 0x4F);
const QColor kRojo(0xD3, 0x2F, 0x2F);
const QColor kGris(0x75, 0x75, 0x75);
const QColor kGrisOscuro(0x61, 0x61, 0x61);
const QColor kVerdePalido(0xEA, 0xF4, 0xEE);
const QColor kGrisClaro(0xF5, 0xF5, 0xF5);

// U+2212, the typographic minus, goes before expense amounts in the PDF table; the CSV prepends a
// plain '-' instead.
const QChar kMenos(0x2212);

// The app loads Inter from its resources at start; a process that has not
// (a test, a benchmark) loads them here when they are linked in, and
// otherwise uses the installed family of that name.
QString familia()
{
    // Resolved once per process by a static initialiser; the fonts are added only when the family
    // is missing and the resource exists.
    static const QString nombre = [] {
        const QString inter = QStringLiteral("Inter");
        if (!QFontDatabase::families().contains(inter))
            for (const char *recurso : {":/fonts/Inter-Regular.otf", ":/fonts/Inter-Bold.otf"})
                if (QFile::exists(QString::fromLatin1(recurso)))
                    QFontDatabase::addApplicationFont(QString::fromLatin1(recurso));
        return inter;
    }();
    return nombre;
}

QFont fuente(qreal puntos, bool negrita = false)
{
    QFont f(familia());
    f.setPointSizeF(puntos);
    f.setWeight(negrita ? QFont::Bold : QFont::Normal);
    // Shaped runs of this family leave some glyphs (the minus sign among
    // them) out of the PDF's text map, so the text could not be copied or
    // searched; unshaped Latin text keeps every character.
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Emoji: code points from the pictographic planes, the older symbol blocks
// that have emoji forms, and the joiners and selectors that build sequences.
bool tieneEmoji(const QString &t)
{
    // Any single code point in these ranges counts, so one emoji anywhere switches the whole text
    // to shaped layout through fuentePara.
    for (const char32_t c : t.toUcs4())
        if (c >= 0x1F000 || (c >= 0x2600 && c <= 0x27BF) || c == 0x200D || c == 0xFE0F || (c >= 0x2B00 && c <= 0x2BFF))
            return true;
    return false;
}

// A text with emoji is shaped, so a flag or a skin tone stays one picture.
QFont fuentePara(const QFont &base, const QString &t)
{
    if (!tieneEmoji(t))
        return base;
    QFont f = base;
    // PreferDefault turns shaping back on, undoing the PreferNoShaping set by fuente for this text
    // only.
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

// A colour font (Noto Color Emoji and its kind) keeps pictures instead of
// outlines: the PDF writer embeds its glyphs empty and cannot name them in
// the text, so an emoji would print as a blank.
bool esFuenteDeColor(const QRawFont &f)
{
    // Cached per thread by family and style, so the font tables of each face are read once rather
    // than for every glyph run, with no locking between threads.
    thread_local QHash<QString, bool> vistas;
    const QString clave = f.familyName() + QLatin1Char('/') + f.styleName();
    auto it = vistas.constFind(clave);
    if (it != vistas.cend())
        return *it;
    // A font counts as colour when it carries any of the bitmap tables (CBLC, sbix) or the layered
    // colour table (COLR).
    const bool color = !f.fontTable("CBLC").isEmpty() || !f.fontTable("sbix").isEmpty() || !f.fontTable("COLR").isEmpty();
    vistas.insert(clave, color);
    return color;
}

// Draws the glyphs of colour fonts as pictures over the place the text
// layout left for them. A picture is made once per glyph and size, so the
// writer stores it once however often it appears.
class PintorEmoji {
public:
    void dibujar(QPainter &p, const QTextLine &linea, const QPointF &origen)
    {
        // Runs of ordinary fonts are left to QTextLine::draw; only colour-font runs are overdrawn
        // here.
        for (const QGlyphRun &tramo : linea.glyphRuns()) {
            const QRawFont fuenteTramo = tramo.rawFont();
            if (!esFuenteDeColor(fuenteTramo))
                continue;
            const QList<quint32> glifos = tramo.glyphIndexes();
            const QList<QPointF> posiciones = tramo.positions();
            // Bounded by both lists, so a run whose glyph and position counts differ never reads
            // past either.
            for (qsizetype i = 0; i < glifos.size() && i < posiciones.size(); ++i) {
                const QImage &imagen = this->imagen(fuenteTramo, glifos[i]);
                if (imagen.isNull())
                    continue;
                // The picture was rendered kEscala times larger, so dividing its pixel size gives
                // its size in points: a glyph about 80 pixels high is drawn about 10 points high.
                const QSizeF tamano = QSizeF(imagen.size()) / kEscala;
                const QPointF base = origen + posiciones[i];
                // Glyph positions sit on the baseline; subtracting the ascent puts the picture's
                // top where the glyph's top would be, matching the baseline at the ascent used
                // when it was rendered.
                p.drawImage(QRectF(QPointF(base.x(), base.y() - fuenteTramo.ascent()), tamano), imagen);
            }
        }
    }

private:
    // Pictures are drawn this many times finer than a point, sharp in print.
    static constexpr qreal kEscala = 8;

    const QImage &imagen(const QRawFont &fuente, quint32 glifo)
    {
        // Size is part of the key because the same emoji in a heading and in a cell needs two
        // pictures of different resolution.
        const QString clave = QStringLiteral("%1/%2/%3").arg(fuente.familyName()).arg(glifo).arg(fuente.pixelSize());
        auto it = _imagenes.find(clave);
        if (it != _imagenes.end())
            return *it;
        QRawFont grande = fuente;
        // Rendered at kEscala times the pixel size, 10 becoming 80, so the bitmap stays sharp once
        // drawn back at its point size.
        grande.setPixelSize(fuente.pixelSize() * kEscala);
        QImage imagen;
        const qreal ascenso = grande.ascent();
        const qreal alto = ascenso + grande.descent();
        // A font with no height yields a null picture, which dibujar skips; it is cached all the
        // same so the test is not repeated for that glyph.
        if (alto > 0) {
            // The picture's own width: its bitmap is about as wide as high.
            const int lado = qCeil(alto * 1.1);
            imagen = QImage(lado, qCeil(alto), QImage::Format_ARGB32_Premultiplied);
            imagen.fill(Qt::transparent);
            QPainter pi(&imagen);
            pi.setRenderHint(QPainter::SmoothPixmapTransform);
            QGlyphRun uno;
            uno.setRawFont(grande);
            uno.setGlyphIndexes({glifo});
            // Baseline at the ascent, so the glyph's top lands on the picture's top row.
            uno.setPositions({QPointF(0, ascenso)});
            pi.drawGlyphRun(QPointF(0, 0), uno);
            pi.end();
            imagen = recortarDerecha(imagen);
        }
        // The reference points into the hash; dibujar uses it before asking for the next glyph,
        // since a later insert may move entries.
        return *_imagenes.insert(clave, imagen);
    }

    // The empty columns at the right of a picture would push it into the
    // following text.
    static QImage recortarDerecha(const QImage &imagen)
    {
        // Tracks the rightmost opaque column over all rows; each row scans only the columns right
        // of the best found so far, so most rows stop early.
        int ultima = -1;
        for (int y = 0; y < imagen.height(); ++y) {
            const auto *fila = reinterpret_cast<const QRgb *>(imagen.constScanLine(y));
            for (int x = imagen.width() - 1; x > ultima; --x)
                if (qAlpha(fila[x]) != 0) {
                    ultima = x;
                    break;
                }
        }
        // A fully transparent glyph becomes a null picture, which dibujar skips.
        if (ultima < 0)
            return {};
        return imagen.copy(0, 0, ultima + 1, imagen.height());
    }

    QHash<QString, QImage> _imagenes;
};

// One PDF document of US Letter pages with the given margin, painted in points.
class DocumentoPdf {
public:
    // _bytes and _buffer are declared before _escritor and _p, so they are built first and
    // destroyed last: the writer and the painter always have a live device beneath them.
    DocumentoPdf(const QString &titulo, qreal margen) : _buffer(&_bytes)
    {
        _buffer.open(QIODevice::WriteOnly);
        _escritor = std::make_unique<QPdfWriter>(&_buffer);
        // At 72 dpi one device unit is one point, so every size and gap in this file is in points.
        _escritor->setResolution(72);
        _escritor->setCreator(QStringLiteral("Ordavi Finance"));
        _escritor->setTitle(titulo);
        const QPageLayout pagina(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                 QMarginsF(margen, margen, margen, margen), QPageLayout::Point);
        if (!_escritor->setPageLayout(pagina))
            throw ErrorOperacion(QStringLiteral("No se pudo preparar la página del PDF."));
        // Only its width and height are used; painting coordinates already start inside the
        // margins.
        _area = pagina.paintRectPoints();
        if (!_p.begin(_escritor.get()))
            throw ErrorOperacion(QStringLiteral("No se pudo empezar a escribir el PDF."));
        _p.setRenderHint(QPainter::Antialiasing);
        _p.setRenderHint(QPainter::TextAntialiasing);
    }

    QPainter &p() { return _p; }
    PintorEmoji &emoji() { return _emoji; }
    qreal ancho() const { return _area.width(); }
    qreal alto() const { return _area.height(); }
    QPdfWriter *dispositivo() const { return _escritor.get(); }

    void nuevaPagina()
    {
        if (!_escritor->newPage())
            throw ErrorOperacion(QStringLiteral("No se pudo añadir una página al PDF."));
    }

    QByteArray terminar()
    {
        // Ending the painter writes the last page into the buffer; only then are _bytes complete,
        // so this comes last and once.
        if (!_p.end())
            throw ErrorOperacion(QStringLiteral("No se pudo terminar el PDF."));
        _buffer.close();
        return _bytes;
    }

private:
    QByteArray _bytes;
    QBuffer _buffer;
    std::unique_ptr<QPdfWriter> _escritor;
    QPainter _p;
    QRect _area;
    PintorEmoji _emoji;
};

// Text of one font and colour, with the metrics of the PDF device.
struct Estilo {
    QFont fuente;
    QColor color;
    QFontMetricsF metricas;

    // Metrics are taken for the PDF device, so measured widths and heights are in its points
    // rather than screen pixels.
    Estilo(const QFont &f, const QColor &c, QPaintDevice *d) : fuente(f), color(c), metricas(f, d) {}
    qreal alto() const { return metricas.height(); }
};

// `t` laid out in lines of `ancho` (one line when the option does not wrap);
// its height goes to `alto`.
std::unique_ptr<QTextLayout> disponer(const Estilo &e, const QString &t, const QTextOption &opcion, qreal ancho,
                                      QPaintDevice *dispositivo, qreal *alto)
{
    QString texto = t;
    // QTextLayout does not break at '\n'; the Unicode line separator makes it start a new line
    // there.
    texto.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto disposicion = std::make_unique<QTextLayout>(texto, fuentePara(e.fuente, texto), dispositivo);
    disposicion->setTextOption(opcion);
    disposicion->beginLayout();
    qreal y = 0;
    for (QTextLine l = disposicion->createLine(); l.isValid(); l = disposicion->createLine()) {
        // With NoWrap a single line takes the whole text; with wrapping each line takes as much as
        // fits in ancho.
        l.setLineWidth(ancho);
        l.setPosition(QPointF(0, y));
        y += l.height();
    }
    disposicion->endLayout();
    *alto = std::max(y, e.alto());
    return disposicion;
}

// Text in a box: wrapped by the option, aligned by its alignment (vertically
// centred when it asks so), emoji included.
void pintar(DocumentoPdf &doc, const Estilo &e, const QRectF &caja, const QString &t, const QTextOption &opcion)
{
    qreal alto = 0;
    const auto disposicion = disponer(e, t, opcion, caja.width(), doc.dispositivo(), &alto);
    QPointF origen = caja.topLeft();
    if (opcion.alignment() & Qt::AlignVCenter)
        origen.ry() += (caja.height() - alto) / 2;
    QPainter &p = doc.p();
    p.setPen(e.color);
    for (int i = 0; i < disposicion->lineCount(); ++i) {
        const QTextLine l = disposicion->lineAt(i);
        // Each line is drawn at its own y from disponer, offset by the box's corner; emoji
        // pictures then go over the blanks the writer left for them.
        l.draw(&p, origen);
        doc.emoji().dibujar(p, l, origen);
    }
}

void texto(DocumentoPdf &doc, const Estilo &e, const QRectF &caja, int alineacion, const QString &t)
{
    QTextOption opcion{Qt::Alignment(alineacion)};
    // One line however long: brand, titles and figures are never wrapped, and pintar sets no clip.
    opcion.setWrapMode(QTextOption::NoWrap);
    pintar(doc, e, caja, t, opcion);
}

// A table report: header with the figures' box on every page, then the table.
class TablaPdf {
public:
    explicit TablaPdf(const TablaExportable &tabla)
        : _t(tabla), _doc(tabla.titulo, kMargen),
          _marca(fuente(18, true), kVerde, _doc.dispositivo()),
          _estiloTitulo(fuente(13), kGris, _doc.dispositivo()),
          _etiquetaResumen(fuente(8), kGris, _doc.dispositivo()),
          _montoResumen(fuente(12, true), kVerde, _doc.dispositivo()),
          _etiquetaTabla(fuente(11, true), kGris, _doc.dispositivo()),
          _cabeceraTabla(fuente(9, true), Qt::white, _doc.dispositivo()),
          _celda(fuente(9), Qt::black, _doc.dispositivo())
    {
        // Columns with a fixed width (ancho above 0) keep it; the others share what remains in
        // proportion to their weights, a weight under 1 counting as 1. On a 548-point Letter page
        // with fixed 60 and 70 and weights 3, 2, 2, resto is 418 and the shares are about 179.1,
        // 119.4 and 119.4.
        qreal fijo = 0;
        int pesos = 0;
        for (const TablaExportable::Columna &c : _t.columnas) {
            fijo += c.ancho;
            pesos += c.ancho > 0 ? 0 : std::max(1, c.peso);
        }
        // Clamped at zero when the fixed columns are wider than the page; the weighted columns
        // then get no width.
        const qreal resto = std::max<qreal>(0, _doc.ancho() - fijo);
        for (const TablaExportable::Columna &c : _t.columnas)
            _anchos.append(c.ancho > 0 ? c.ancho : pesos ? resto * std::max(1, c.peso) / pesos : 0);
        _opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    QByteArray generar()
    {
        // y always holds the top of the next thing to draw.
        qreal y = encabezado();
        y = cabeceraTabla(y);
        for (qsizetype i = 0; i < _t.filas.size(); ++i) {
            const QStringList &celdas = _t.filas[i];
            const qreal alto = altoFila(celdas);
            // A row taller than a whole page is drawn anyway, cut at the page's end.
            if (y + alto > _doc.alto() && y > _altoEncabezado + _altoCabeceraTabla + 0.5) {
                _doc.nuevaPagina();
                // Every page repeats the brand, the figures box and the column titles.
                y = cabeceraTabla(encabezado());
            }
            // Striping counts from the table's first row, not the page's, so a new page may start
            // on a shaded row.
            fila(y, alto, celdas, i % 2 == 1);
            y += alto;
        }
        return _doc.terminar();
    }

private:
    static constexpr qreal kMargen = 32;
    static constexpr qreal kRellenoX = 3;
    static constexpr qreal kRellenoY = 4;

    qreal encabezado()
    {
        QPainter &p = _doc.p();
        const qreal ancho = _doc.ancho();
        qreal y = 0;
        const qreal altoFila = std::max(_marca.alto(), _estiloTitulo.alto());
        // Brand on the left and title on the right share one box, both centred on the taller of
        // the two heights.
        texto(_doc, _marca, QRectF(0, y, ancho, altoFila), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ordavi Finance"));
        texto(_doc, _estiloTitulo, QRectF(0, y, ancho, altoFila), Qt::AlignRight | Qt::AlignVCenter, _t.titulo);
        y += altoFila + 4;
        p.setPen(QPen(kVerde, 1.5));
        // The pen is centred on its line, so a 1.5-point rule drawn at y + 0.75 fills exactly y to
        // y + 1.5.
        p.drawLine(QPointF(0, y + 0.75), QPointF(ancho, y + 0.75));
        y += 1.5 + 8;

        if (!_t.cifras.isEmpty()) {
            // Ten points of padding above and below, then the label, a 2-point gap and the amount.
            const qreal altoCaja = 10 + _etiquetaResumen.alto() + 2 + _montoResumen.alto() + 10;
            QPainterPath caja;
            caja.addRoundedRect(QRectF(0, y, ancho, altoCaja), 6, 6);
            p.fillPath(caja, kVerdePalido);
            // Figures split the box's width less 10 points on each side: three figures on a
            // 548-point page get 176 points each.
            const qreal anchoCelda = (ancho - 20) / _t.cifras.size();
            for (qsizetype i = 0; i < _t.cifras.size(); ++i)
                celdaResumen(QRectF(10 + i * anchoCelda, y + 10, anchoCelda, altoCaja - 20), _t.cifras[i]);
            y += altoCaja + 12;
        }

        texto(_doc, _etiquetaTabla, QRectF(0, y, ancho, _etiquetaTabla.alto()), Qt::AlignLeft | Qt::AlignVCenter, _t.tituloTabla);
        y += _etiquetaTabla.alto() + 4;
        // Kept so generar can tell whether anything stands below the headers on the current page.
        _altoEncabezado = y;
        return y;
    }

    // The label above the amount, both centred.
    void celdaResumen(const QRectF &caja, const TablaExportable::Cifra &cifra)
    {
        texto(_doc, _etiquetaResumen, QRectF(caja.left(), caja.top(), caja.width(), _etiquetaResumen.alto()), Qt::AlignCenter, cifra.etiqueta);
        // A copy of the style, so the shared one stays green; only the colour changes.
        Estilo montoEstilo = _montoResumen;
        montoEstilo.color = cifra.roja ? kRojo : kVerde;
        texto(_doc, montoEstilo, QRectF(caja.left(), caja.top() + _etiquetaResumen.alto() + 2, caja.width(), _montoResumen.alto()),
              Qt::AlignCenter, formatearMoneda(cifra.monto));
    }

    qreal cabeceraTabla(qreal y)
    {
        QPainter &p = _doc.p();
        QStringList titulos;
        for (const TablaExportable::Columna &c : _t.columnas)
            titulos << c.titulo;
        // Recomputed on every page: titles may wrap in wrapping columns, so the header row is as
        // tall as its tallest title.
        _altoCabeceraTabla = 0;
        for (int c = 0; c < titulos.size(); ++c)
            _altoCabeceraTabla = std::max(_altoCabeceraTabla, altoTexto(_cabeceraTabla, titulos[c], c));
        _altoCabeceraTabla += 2 * kRellenoY;
        p.fillRect(QRectF(0, y, _doc.ancho(), _altoCabeceraTabla), kVerde);
        qreal x = 0;
        for (int c = 0; c < titulos.size(); ++c) {
            celdaTexto(_cabeceraTabla, QRectF(x, y, _anchos[c], _altoCabeceraTabla), titulos[c], c);
            x += _anchos[c];
        }
        return y + _altoCabeceraTabla;
    }

    qreal altoTexto(const Estilo &e, const QString &t, int columna)
    {
        const qreal ancho = _anchos[columna] - 2 * kRellenoX;
        // Non-wrapping columns, and text that fits on one line with no newline, take exactly one
        // line height without building a layout.
        if (!_t.columnas[columna].ajusta || (e.metricas.horizontalAdvance(t) <= ancho && !t.contains(QLatin1Char('\n'))))
            return e.alto();
        qreal alto = 0;
        // The layout is only measured here and thrown away; celdaTexto lays the text out again to
        // draw it.
        disponer(e, t, _opcion, ancho, _doc.dispositivo(), &alto);
        return alto;
    }

    qreal altoFila(const QStringList &celdas)
    {
        // At least one line height, even for a row with no cells.
        qreal alto = _celda.alto();
        // Stops at the shorter of columns and cells: extra cells are ignored, and missing ones
        // leave their column blank.
        for (int c = 0; c < _t.columnas.size() && c < celdas.size(); ++c)
            alto = std::max(alto, altoTexto(_celda, celdas[c], c));
        return alto + 2 * kRellenoY;
    }

    void celdaTexto(const Estilo &e, const QRectF &caja, const QString &t, int columna)
    {
        QTextOption opcion = _opcion;
        const TablaExportable::Columna &c = _t.columnas[columna];
        // Non-wrapping columns draw on one line, matching the single line height altoTexto gave
        // them.
        if (!c.ajusta)
            opcion.setWrapMode(QTextOption::NoWrap);
        // Top-aligned, so cells of different heights in one row start on the same line.
        opcion.setAlignment((c.derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        // The padding is taken off here; the heights from altoFila and cabeceraTabla already
        // include it.
        pintar(_doc, e, caja.adjusted(kRellenoX, kRellenoY, -kRellenoX, -kRellenoY), t, opcion);
    }

    void fila(qreal y, qreal alto, const QStringList &celdas, bool alterna)
    {
        QPainter &p = _doc.p();
        if (alterna)
            p.fillRect(QRectF(0, y, _doc.ancho(), alto), kGrisClaro);
        qreal x = 0;
        for (int c = 0; c < _t.columnas.size() && c < celdas.size(); ++c) {
            celdaTexto(_celda, QRectF(x, y, _anchos[c], alto), celdas[c], c);
            x += _anchos[c];
        }
    }

    const TablaExportable &_t;
    DocumentoPdf _doc;
    Estilo _marca, _estiloTitulo, _etiquetaResumen, _montoResumen, _etiquetaTabla, _cabeceraTabla, _celda;
    QTextOption _opcion;
    QList<qreal> _anchos;
    qreal _altoEncabezado = 0;
    qreal _altoCabeceraTabla = 0;
};

// Any text as a document: header and dated footer on every page.
class TextoPdf {
public:
    TextoPdf(const QString &cuerpo, const QString &titulo)
        : _cuerpo(cuerpo), _titulo(titulo), _doc(titulo, kMargen),
          _marca(fuente(18, true), kVerde, _doc.dispositivo()),
          _estiloTitulo(fuente(12), kGrisOscuro, _doc.dispositivo()),
          _parrafo(fuente(11), Qt::black, _doc.dispositivo()),
          _pie(fuente(8), kGris, _doc.dispositivo())
    {
    }

    QByteArray generar()
    {
        qreal y = pagina();
        // Body lines stop kEspacioPie above the footer.
        const qreal limite = _doc.alto() - _pie.alto() - kEspacioPie;
        QPainter &p = _doc.p();
        // Font and pen are set again after each new page below, because pagina draws with other
        // pens.
        p.setFont(_parrafo.fuente);
        p.setPen(_parrafo.color);
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Each '\n' starts a separate layout, so paragraphs are measured and split across pages
        // line by line.
        for (const QString &parrafo : _cuerpo.split(QLatin1Char('\n'))) {
            QTextLayout disposicion(parrafo, fuentePara(_parrafo.fuente, parrafo), _doc.dispositivo());
            disposicion.setTextOption(opcion);
            disposicion.beginLayout();
            QList<QTextLine> lineas;
            for (QTextLine l = disposicion.createLine(); l.isValid(); l = disposicion.createLine()) {
                l.setLineWidth(_doc.ancho());
                lineas << l;
            }
            disposicion.endLayout();
            // An empty paragraph still takes one line: blank lines of the text stay visible.
            const int cuantas = std::max<int>(1, int(lineas.size()));
            for (int i = 0; i < cuantas; ++i) {
                const qreal altoLinea = lineas.isEmpty() ? _parrafo.alto() : lineas[i].height();
                // A break happens only when something already stands below the header, so a line
                // taller than the body area is drawn instead of opening pages without end.
                if (y + altoLinea > limite && y > _altoEncabezado + 0.5) {
                    _doc.nuevaPagina();
                    y = pagina();
                    p.setFont(_parrafo.fuente);
                    p.setPen(_parrafo.color);
                }
                if (!lineas.isEmpty()) {
                    // Subtracting the line's own y within its layout puts its top exactly at y.
                    const QPointF origen(0, y - lineas[i].y());
                    lineas[i].draw(&p, origen);
                    _doc.emoji().dibujar(p, lineas[i], origen);
                }
                // kInterlineado separates lines inside one paragraph only; the paragraph's end
                // adds kDespuesParrafo instead.
                y += altoLinea + (i + 1 < cuantas ? kInterlineado : 0);
            }
            y += kDespuesParrafo;
        }
        return _doc.terminar();
    }

private:
    static constexpr qreal kMargen = 40;
    static constexpr qreal kInterlineado = 2;
    static constexpr qreal kDespuesParrafo = 4;
    static constexpr qreal kEspacioPie = 8;

    // Header and footer of a new page; the body starts at the returned height.
    qreal pagina()
    {
        QPainter &p = _doc.p();
        const qreal ancho = _doc.ancho();
        qreal y = 0;
        texto(_doc, _marca, QRectF(0, y, ancho, _marca.alto()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ordavi Finance"));
        y += _marca.alto() + 4;
        texto(_doc, _estiloTitulo, QRectF(0, y, ancho, _estiloTitulo.alto()), Qt::AlignLeft | Qt::AlignVCenter, _titulo);
        y += _estiloTitulo.alto() + 8;
        p.setPen(QPen(kVerde, 1));
        p.drawLine(QPointF(0, y + 0.5), QPointF(ancho, y + 0.5));
        y += 1 + 12;
        const qreal altoPie = _pie.alto();
        // The date goes at the page's bottom, inside the space generar keeps free above it.
        texto(_doc, _pie, QRectF(0, _doc.alto() - altoPie, ancho, altoPie), Qt::AlignRight | Qt::AlignVCenter,
              Reloj::hoy().toString(QStringLiteral("yyyy-MM-dd")));
        // generar compares against this to tell a page that holds only the header.
        _altoEncabezado = y;
        return y;
    }

    const QString _cuerpo;
    const QString _titulo;
    DocumentoPdf _doc;
    Estilo _marca, _estiloTitulo, _parrafo, _pie;
    qreal _altoEncabezado = 0;
};

// The year of one business on a single page: headline box, one row per line
// under its section's title, closing notes. Content that would run past the
// page is drawn smaller instead of continuing on a second page.
class ResumenFiscalPdf {
public:
    explicit ResumenFiscalPdf(const ResumenFiscal &resumen)
        : _r(resumen), _doc(resumen.titulo, kMargen),
          _marca(fuente(18, true), kVerde, _doc.dispositivo()),
          _estiloTitulo(fuente(13), kGris, _doc.dispositivo()),
          _etiquetaResumen(fuente(8), kGris, _doc.dispositivo()),
          _montoResumen(fuente(12, true), kVerde, _doc.dispositivo()),
          _seccion(fuente(11, true), kGris, _doc.dispositivo()),
          _concepto(fuente(10), Qt::black, _doc.dispositivo()),
          _monto(fuente(10, true), Qt::black, _doc.dispositivo()),
          _detalle(fuente(8), kGris, _doc.dispositivo()),
          _nota(fuente(9), kGrisOscuro, _doc.dispositivo()),
          _pie(fuente(8), kGris, _doc.dispositivo())
    {
    }

    QByteArray generar()
    {
        // Height left for content above the footer.
        const qreal disponible = _doc.alto() - _pie.alto() - kEspacioPie;
        qreal escala = 1;
        // A first pass without drawing measures the whole page at full size.
        const qreal alto = dibujar(_doc.ancho(), false);
        if (alto > disponible)
            escala = disponible / alto;
        QPainter &p = _doc.p();
        p.save();
        p.scale(escala, escala);
        // Laid out again at the width divided by the scale, so once scaled it still spans the
        // page's full width; notes may therefore wrap differently from the measuring pass.
        dibujar(_doc.ancho() / escala, true);
        p.restore();
        // Drawn after restore, so the footer keeps its full size whatever the scale.
        texto(_doc, _pie, QRectF(0, _doc.alto() - _pie.alto(), _doc.ancho(), _pie.alto()), Qt::AlignRight | Qt::AlignVCenter,
              Reloj::hoy().toString(QStringLiteral("yyyy-MM-dd")));
        return _doc.terminar();
    }

private:
    static constexpr qreal kMargen = 32;
    static constexpr qreal kEspacioPie = 8;
    static constexpr qreal kAnchoMonto = 100;
    static constexpr qreal kRellenoX = 6;
    static constexpr qreal kRellenoY = 5;

    static QString monto(const ResumenFiscal::Fila &f)
    {
        // A line marked negativo shows a hyphen-minus before its amount.
        return f.negativo ? formatearMonedaConSigno(u"-", f.monto) : formatearMoneda(f.monto);
    }

    // Lays the page out in `ancho` points; draws only when asked, so the
    // same code measures it first. Returns the height used.
    qreal dibujar(qreal ancho, bool trazar)
    {
        QPainter &p = _doc.p();
        qreal y = 0;
        const qreal altoFila = std::max(_marca.alto(), _estiloTitulo.alto());
        if (trazar) {
            texto(_doc, _marca, QRectF(0, y, ancho, altoFila), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ordavi Finance"));
            texto(_doc, _estiloTitulo, QRectF(0, y, ancho, altoFila), Qt::AlignRight | Qt::AlignVCenter, _r.titulo);
        }
        y += altoFila + 4;
        if (trazar) {
            p.setPen(QPen(kVerde, 1.5));
            p.drawLine(QPointF(0, y + 0.75), QPointF(ancho, y + 0.75));
        }
        y += 1.5 + 8;

        // The box height is added in both passes, so measuring and drawing advance y alike.
        const qreal altoCaja = 10 + _etiquetaResumen.alto() + 2 + _montoResumen.alto() + 10;
        if (trazar) {
            QPainterPath caja;
            caja.addRoundedRect(QRectF(0, y, ancho, altoCaja), 6, 6);
            p.fillPath(caja, kVerdePalido);
            // Three cells, always: income, deductions and result.
            const qreal anchoCelda = (ancho - 20) / 3;
            const ResumenFiscal::Fila *celdas[] = {&_r.ingresos, &_r.deducciones, &_r.resultado};
            // Deductions are always red; the result is red only for a loss.
            const QColor colores[] = {kVerde, kRojo, _r.perdida ? kRojo : kVerde};
            for (int i = 0; i < 3; ++i) {
                const QRectF c(10 + i * anchoCelda, y + 10, anchoCelda, altoCaja - 20);
                texto(_doc, _etiquetaResumen, QRectF(c.left(), c.top(), c.width(), _etiquetaResumen.alto()), Qt::AlignCenter,
                      celdas[i]->concepto);
                Estilo e = _montoResumen;
                e.color = colores[i];
                texto(_doc, e, QRectF(c.left(), c.top() + _etiquetaResumen.alto() + 2, c.width(), _montoResumen.alto()), Qt::AlignCenter,
                      monto(*celdas[i]));
            }
        }
        y += altoCaja + 12;

        QString seccion;
        bool primera = true;
        bool alterna = false;
        for (const ResumenFiscal::Fila &f : _r.filas) {
            // A section title goes before the first row and wherever the section changes, so a
            // section whose rows are not adjacent gets its title again.
            if (primera || f.seccion != seccion) {
                if (!primera)
                    y += 8;
                primera = false;
                seccion = f.seccion;
                if (trazar)
                    texto(_doc, _seccion, QRectF(0, y, ancho, _seccion.alto()), Qt::AlignLeft | Qt::AlignVCenter, seccion);
                y += _seccion.alto() + 4;
                // Stripes restart in each section, so every section's first row is unshaded.
                alterna = false;
            }
            // A row with detail grows by a 2-point gap and one small line.
            const qreal alto = _concepto.alto() + (f.detalle.isEmpty() ? 0 : 2 + _detalle.alto()) + 2 * kRellenoY;
            if (trazar) {
                if (alterna)
                    p.fillRect(QRectF(0, y, ancho, alto), kGrisClaro);
                // The concept takes what the 100-point amount column and three paddings leave: 548
                // − 100 − 18 = 430 points at full scale.
                const qreal anchoConcepto = ancho - kAnchoMonto - 3 * kRellenoX;
                const QRectF caja(kRellenoX, y + kRellenoY, anchoConcepto, _concepto.alto());
                texto(_doc, _concepto, caja, Qt::AlignLeft | Qt::AlignVCenter,
                      _concepto.metricas.elidedText(f.concepto, Qt::ElideRight, anchoConcepto));
                texto(_doc, _monto, QRectF(ancho - kAnchoMonto - kRellenoX, y + kRellenoY, kAnchoMonto, _monto.alto()),
                      Qt::AlignRight | Qt::AlignVCenter, monto(f));
                if (!f.detalle.isEmpty())
                    texto(_doc, _detalle, QRectF(kRellenoX, caja.bottom() + 2, anchoConcepto, _detalle.alto()), Qt::AlignLeft | Qt::AlignVCenter,
                          _detalle.metricas.elidedText(f.detalle, Qt::ElideRight, anchoConcepto));
            }
            y += alto;
            alterna = !alterna;
        }

        QTextOption opcion;
        opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        for (const QString &nota : _r.notas) {
            y += 10;
            qreal alto = 0;
            // Each note is laid out in both passes, so measuring and drawing add the same height.
            disponer(_nota, nota, opcion, ancho, _doc.dispositivo(), &alto);
            if (trazar)
                pintar(_doc, _nota, QRectF(0, y, ancho, alto), nota, opcion);
            y += alto;
        }
        return y;
    }

    const ResumenFiscal &_r;
    DocumentoPdf _doc;
    Estilo _marca, _estiloTitulo, _etiquetaResumen, _montoResumen, _seccion, _concepto, _monto, _detalle, _nota, _pie;
};

} // namespace

QString Exportador::_escaparCsv(const QString &texto)
{
    // Quoted only when the field holds a comma, a quote or a line break; inner quotes are doubled,
    // so say "hi" becomes "say ""hi""" with outer quotes.
    const bool comillas = texto.contains(QLatin1Char(',')) || texto.contains(QLatin1Char('"')) || texto.contains(QLatin1Char('\n'))
                          || texto.contains(QLatin1Char('\r'));
    if (!comillas)
        return texto;
    QString r = texto;
    r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

QString Exportador::_slugMes(const QString &titulo)
{
    QString r;
    // Lowercased, spaces to underscores, then everything outside a–z, 0–9 and '_' dropped: "My
    // Report" gives "my_report" and "Año" gives "ao"; a title of only other characters gives an
    // empty slug.
    const QString bajo = titulo.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
    r.reserve(bajo.size());
    for (const QChar c : bajo) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_')
            r += c;
    }
    return r;
}

QString Exportador::_montoConSigno(const Transaccion &t)
{
    // Income gets '+', expenses the typographic minus, and any other kind no sign.
    if (t.tipo == TipoTransaccion::ingreso)
        return formatearMonedaConSigno(u"+", t.monto);
    if (t.tipo == TipoTransaccion::gasto)
        return formatearMonedaConSigno(QStringView(&kMenos, 1), t.monto);
    return formatearMoneda(t.monto);
}

QString Exportador::_cuentaDe(const Transaccion &t, const Nombres &cuentas)
{
    // Ordinary rows with an unknown account get an empty name; transfers show "from → to" with '?'
    // for either end that is unknown or absent.
    if (t.tipo != TipoTransaccion::transferencia)
        return cuentas.value(t.cuentaId);
    const QString desconocida = QStringLiteral("?");
    const QString destino = t.cuentaDestinoId ? cuentas.value(*t.cuentaDestinoId, desconocida) : desconocida;
    return cuentas.value(t.cuentaId, desconocida) + QStringLiteral(" \u2192 ") + destino;
}

QByteArray Exportador::generarCsv(const QStringList &encabezados, const Nombres &categorias, const Nombres &cuentas,
                                  const QList<Transaccion> &transacciones)
{
    QString csv;
    // A rough 64 characters per row, only to spare reallocations.
    csv.reserve(64 * (transacciones.size() + 1));
    for (qsizetype i = 0; i < encabezados.size(); ++i) {
        if (i > 0)
            csv += QLatin1Char(',');
        csv += _escaparCsv(encabezados[i]);
    }
    csv += QLatin1Char('\n');
    for (const Transaccion &t : transacciones) {
        const QString categoria = t.categoriaId ? categorias.value(*t.categoriaId) : QString();
        // Rounded as the screens round it: a row of 999.995 reads 1000.00 everywhere.
        QString monto = QString::number(dinero::redondear(t.monto), 'f', 2);
        // Expenses are negative in the file; income and transfers stay positive.
        if (t.tipo == TipoTransaccion::gasto)
            monto.prepend(QLatin1Char('-'));
        csv += _escaparCsv(t.fecha);
        csv += QLatin1Char(',');
        csv += _escaparCsv(t.descripcion);
        csv += QLatin1Char(',');
        csv += _escaparCsv(_cuentaDe(t, cuentas));
        csv += QLatin1Char(',');
        csv += _escaparCsv(categoria);
        csv += QLatin1Char(',');
        csv += _escaparCsv(monto);
        csv += QLatin1Char(',');
        csv += _escaparCsv(t.tipo);
        csv += QLatin1Char('\n');
    }
    // Encoded as UTF-8; QString::toUtf8 adds no byte-order mark.
    return csv.toUtf8();
}

QByteArray Exportador::generarPdf(const Nombres &categorias, const Nombres &cuentas, const Etiquetas &etiquetas,
                                  const QString &titulo, const QList<Transaccion> &transacciones)
{
    // A missing key gives an empty label rather than failing.
    const auto etiqueta = [&etiquetas](const char *clave) { return etiquetas.value(QString::fromLatin1(clave)); };
    TablaExportable t;
    t.titulo = titulo;
    t.tituloTabla = etiqueta("transactions");
    // Dates are one token of fixed form: they never wrap.
    t.columnas = {{etiqueta("date"), 60, 1, false, false},
                  {etiqueta("description"), 0, 3, true, false},
                  {etiqueta("account"), 0, 2, true, false},
                  {etiqueta("category"), 0, 2, true, false},
                  {etiqueta("amount"), 70, 1, true, true}};
    // Sums of the figures the table shows, so the three add up with them.
    qint64 ingresos = 0, gastos = 0;
    t.filas.reserve(transacciones.size());
    for (const Transaccion &x : transacciones) {
        // Each row is summed by its own rounded cents, as the table shows it: two rows of 0.125
        // show 0.13 each and total 0.26, not the 0.25 that summing first would give.
        if (x.tipo == TipoTransaccion::ingreso)
            ingresos += dinero::centavos(x.monto);
        else if (x.tipo == TipoTransaccion::gasto)
            gastos += dinero::centavos(x.monto);
        t.filas.append({x.fecha, x.descripcion, _cuentaDe(x, cuentas), x.categoriaId ? categorias.value(*x.categoriaId) : QString(),
                        _montoConSigno(x)});
    }
    // Net may be negative; the third figure is then red.
    const qint64 neto = ingresos - gastos;
    t.cifras = {{etiqueta("income"), ingresos / 100.0, false},
                {etiqueta("expenses"), gastos / 100.0, true},
                {etiqueta("net"), neto / 100.0, neto < 0}};
    return TablaPdf(t).generar();
}

QByteArray Exportador::generarTextoPdf(const QString &texto, const QString &titulo)
{
    return TextoPdf(texto, titulo).generar();
}

namespace {

// Rounded as the screens round it, so the file and the screen agree.
QString numeroCsv(double valor)
{
    return QString::number(dinero::redondear(valor), 'f', 2);
}

// Exact figures for a spreadsheet: 1000 and 12.25, never 1e+03.
QString numeroLibre(double valor)
{
    // Six decimals, then trailing zeros and a bare point dropped: 12.250000 gives 12.25 and
    // 1000.000000 gives 1000, since the loop stops at the point; finer values are rounded to six
    // decimals.
    QString t = QString::number(valor, 'f', 6);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

QString slugResumen(const ResumenFiscal &r)
{
    // Built from the year and the business name under the same slug rules as titles.
    return Exportador::_slugMes(QStringLiteral("schedule c %1 %2").arg(r.ano).arg(r.negocio));
}

void lineaCsv(QString &csv, const QStringList &campos)
{
    for (qsizetype i = 0; i < campos.size(); ++i) {
        if (i > 0)
            csv += QLatin1Char(',');
        csv += Exportador::_escaparCsv(campos[i]);
    }
    csv += QLatin1Char('\n');
}

} // namespace

QByteArray Exportador::generarResumenFiscalCsv(const ResumenFiscal &resumen)
{
    QString csv;
    auto linea = [&csv](const QStringList &campos) { lineaCsv(csv, campos); };
    // Every line has the same six fields: section, concept, amount, miles, rate and detail; miles
    // and rate stay empty when absent.
    auto fila = [&linea](const ResumenFiscal::Fila &f) {
        QString monto = numeroCsv(f.monto);
        if (f.negativo)
            monto.prepend(QLatin1Char('-'));
        linea({f.seccion, f.concepto, monto, f.millas ? numeroLibre(*f.millas) : QString(),
               f.tarifa ? numeroLibre(*f.tarifa) : QString(), f.detalle});
    };
    linea(resumen.encabezadosCsv);
    // The three headline figures come first, then the detail rows.
    for (const ResumenFiscal::Fila *f : {&resumen.ingresos, &resumen.deducciones, &resumen.resultado})
        fila(*f);
    for (const ResumenFiscal::Fila &f : resumen.filas)
        fila(f);
    return csv.toUtf8();
}

QByteArray Exportador::generarResumenFiscalPdf(const ResumenFiscal &resumen)
{
    return ResumenFiscalPdf(resumen).generar();
}

QString Exportador::exportarResumenFiscalCsv(const ResumenFiscal &resumen)
{
    return _escribir(QStringLiteral("ordavi_%1.csv").arg(slugResumen(resumen)), generarResumenFiscalCsv(resumen));
}

QString Exportador::exportarResumenFiscalPdf(const ResumenFiscal &resumen)
{
    return _escribir(QStringLiteral("ordavi_%1.pdf").arg(slugResumen(resumen)), generarResumenFiscalPdf(resumen));
}

QByteArray Exportador::generarTablaPdf(const TablaExportable &tabla)
{
    return TablaPdf(tabla).generar();
}

QByteArray Exportador::generarTablaCsv(const TablaExportable &tabla)
{
    QString csv;
    // The CSV uses the table's own headers and rows, separate from the cells the PDF draws.
    lineaCsv(csv, tabla.encabezadosCsv);
    for (const QStringList &fila : tabla.filasCsv)
        lineaCsv(csv, fila);
    return csv.toUtf8();
}

QString Exportador::exportarTablaCsv(const TablaExportable &tabla, const QString &nombre)
{
    return _escribir(QStringLiteral("ordavi_%1.csv").arg(_slugMes(nombre)), generarTablaCsv(tabla));
}

QString Exportador::exportarTablaPdf(const TablaExportable &tabla, const QString &nombre)
{
    return _escribir(QStringLiteral("ordavi_%1.pdf").arg(_slugMes(nombre)), generarTablaPdf(tabla));
}

QString Exportador::exportarCsv(const QStringList &encabezados, const Nombres &categorias, const Nombres &cuentas,
                                const QString &titulo, const QList<Transaccion> &transacciones)
{
    return _escribir(QStringLiteral("ordavi_%1.csv").arg(_slugMes(titulo)),
                     generarCsv(encabezados, categorias, cuentas, transacciones));
}

QString Exportador::exportarPdf(const Nombres &categorias, const Nombres &cuentas, const Etiquetas &etiquetas,
                                const QString &titulo, const QList<Transaccion> &transacciones)
{
    return _escribir(QStringLiteral("ordavi_%1.pdf").arg(_slugMes(titulo)), generarPdf(categorias, cuentas, etiquetas, titulo, transacciones));
}

QString Exportador::exportarTextoPdf(const QString &texto, const QString &titulo)
{
    return _escribir(QStringLiteral("ordavi_%1.pdf").arg(_slugMes(titulo)), generarTextoPdf(texto, titulo));
}

QString Exportador::carpetaExportacion()
{
    // One folder per user, named by uid, under the system temporary folder.
    const uid_t yo = ::getuid();
    const QString carpeta = QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/ordavi-") + QString::number(yo);
    const QByteArray ruta = QFile::encodeName(carpeta);
    struct stat info {};
    // lstat rather than stat, so a link at that name is examined itself, not what it points to.
    if (::lstat(ruta.constData(), &info) != 0) {
        // Missing: created with 0700; EEXIST means it appeared meanwhile, and it is checked below
        // like any other.
        if (errno != ENOENT || (::mkdir(ruta.constData(), 0700) != 0 && errno != EEXIST))
            throw ErrorOperacion(QStringLiteral("No se pudo crear la carpeta de exportación %1: %2")
                                     .arg(carpeta, QString::fromLocal8Bit(std::strerror(errno))));
        // Read again so the checks below see what now stands there.
        if (::lstat(ruta.constData(), &info) != 0)
            throw ErrorOperacion(QStringLiteral("No se pudo leer la carpeta de exportación %1: %2")
                                     .arg(carpeta, QString::fromLocal8Bit(std::strerror(errno))));
    }
    // The temporary folder is shared: a name taken by someone else (or a
    // link planted there) must not receive this user's ledger.
    if (!S_ISDIR(info.st_mode) || info.st_uid != yo)
        throw ErrorOperacion(QStringLiteral("La carpeta de exportación %1 no pertenece a este usuario.").arg(carpeta));
    // An existing folder of this user with any other mode is narrowed to 0700.
    if ((info.st_mode & 07777) != 0700 && ::chmod(ruta.constData(), 0700) != 0)
        throw ErrorOperacion(QStringLiteral("No se pudieron ajustar los permisos de %1: %2")
                                 .arg(carpeta, QString::fromLocal8Bit(std::strerror(errno))));
    return carpeta;
}

QString Exportador::_escribir(const QString &nombreArchivo, const QByteArray &bytes)
{
    const QString ruta = carpetaExportacion() + QLatin1Char('/') + nombreArchivo;
    // Written under a temporary name (created 0600) and renamed over the
    // export's name: rename replaces whatever stands there, a planted link
    // included, never the file a link points to. QSaveFile would follow it.
    QTemporaryFile archivo(ruta + QStringLiteral(".XXXXXX"));
    if (!archivo.open())
        throw ErrorOperacion(QStringLiteral("No se pudo escribir %1: %2").arg(ruta, archivo.errorString()));
    if (archivo.write(bytes) != bytes.size() || !archivo.flush())
        throw ErrorOperacion(QStringLiteral("No se pudo escribir %1: %2").arg(ruta, archivo.errorString()));
    // flush only hands the data to the system; fsync makes it reach the disk before the rename
    // shows it under the export's name.
    if (::fsync(archivo.handle()) != 0) {
        const int e = errno;
        throw ErrorOperacion(QStringLiteral("No se pudo escribir %1: %2").arg(ruta, QString::fromLocal8Bit(std::strerror(e))));
    }
    // Replaces any earlier export of the same name in one step.
    if (::rename(QFile::encodeName(archivo.fileName()).constData(), QFile::encodeName(ruta).constData()) != 0) {
        const int e = errno;
        throw ErrorOperacion(QStringLiteral("No se pudo escribir %1: %2").arg(ruta, QString::fromLocal8Bit(std::strerror(e))));
    }
    // Only after the rename: until then any throw leaves QTemporaryFile to delete its file.
    archivo.setAutoRemove(false);
    return ruta;
}

QRect Exportador::origenCompartir(const QRect &areaGlobal)
{
    // A real area is used as given; otherwise a 1×1 area at the primary screen's centre, or at
    // (0,0) when there is no screen.
    if (areaGlobal.width() > 0 && areaGlobal.height() > 0)
        return areaGlobal;
    QRect pantalla;
    if (QScreen *s = QGuiApplication::primaryScreen())
        pantalla = s->geometry();
    return QRect(pantalla.center(), QSize(1, 1));
}
