/*
 * Builds synthetic receipts and damages them for tests that read receipts back. casos lists a
 * fixed corpus, and each case derives its own figures through subtotal, impuesto and total.
 * renglones turns a case into text rows, and dibujar lays those rows on a white strip sized from
 * the paper width and the dpi. degradar then applies the case's damage flags in a fixed order with
 * a seeded generator, so one image, one set of flags and one seed always give the same result.
 */
#include "comun/generador_recibos.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QRandomGenerator>
#include <QTransform>
#include <cmath>

namespace generador_recibos {

// Adds the cents of every item; an empty list gives 0.
qint64 CasoRecibo::subtotal() const
{
    qint64 suma = 0;
    for (const auto &a : articulos)
        suma += a.second;
    return suma;
}

// Rounds the tax half up to the cent. Example, first case: subtotal 450+325+395 = 1170, then
// 1170*80 = 93600, plus 500 = 94100, divided by 1000 = 94 cents.
qint64 CasoRecibo::impuesto() const
{
    return (subtotal() * impuestoMilesimas + 500) / 1000;
}

// First case: 1170 + 94 + 0 tip = 1264 cents, so its 2000 in cash leaves 736 in change.
qint64 CasoRecibo::total() const
{
    return subtotal() + impuesto() + propina;
}

// A fixed day rather than the real clock, so date readings do not change from one run to the next.
QDate hoy()
{
    return QDate(2025, 6, 20);
}

// The English locale groups the whole units with commas, and the cents are zero-padded to two
// digits. Example: 123456 gives "1,234" and "56", so "1,234.56". The Spanish form swaps the commas
// for dots and uses a decimal comma, giving "1.234,56".
QString importe(qint64 centavos, bool espanol)
{
    const QString entero = QLocale(QLocale::English).toString(centavos / 100);
    const QString cent = QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
    if (espanol)
        return QString(entero).replace(QLatin1Char(','), QLatin1Char('.')) + QLatin1Char(',') + cent;
    return entero + QLatin1Char('.') + cent;
}

// Each block fills one case and appends it. Fields a block leaves unset keep their defaults: 80 mm
// paper, the plain TOTAL label, no damage, and a card payment when pagadoEfectivo stays 0.
QList<CasoRecibo> casos()
{
    using A = QPair<QString, qint64>;
    QList<CasoRecibo> c;
    {
        CasoRecibo r;
        r.nombre = QStringLiteral("en 80 mm, cash and change, clean");
        r.comercio = QStringLiteral("Corner Café");
        r.cabecera = {QStringLiteral("123 Main St"), QStringLiteral("Springfield, IL 62704"),
                      QStringLiteral("Tel (555) 123-4567")};
        r.articulos = {A("Latte", 450), A("Blueberry Muffin", 325), A("Bagel w/ Cream Cheese", 395)};
        r.impuestoMilesimas = 80;
        r.pagadoEfectivo = 2000;
        r.fecha = QDate(2025, 6, 14);
        r.formatoFecha = QStringLiteral("MM/dd/yyyy");
        c << r;
    }
    {
        CasoRecibo r;
        r.nombre = QStringLiteral("es 58 mm, total a pagar, turned");
        r.comercio = QStringLiteral("Panadería La Espiga");
        r.cabecera = {QStringLiteral("C/ Mayor 15"), QStringLiteral("28013 Madrid"), QStringLiteral("NIF B12345678")};
        // Spanish amounts here: 120+180+250 = 550, tax (55000+500)/1000 = 55, total 605, change
        // 1000-605 = 395, printed "3,95".
        r.espanol = true;
        r.articulos = {A("Barra pan", 120), A("Croissant", 180), A("Ensaimada", 250)};
        r.impuestoMilesimas = 100;
        r.pagadoEfectivo = 1000;
        r.fecha = QDate(2025, 5, 3);
        r.formatoFecha = QStringLiteral("dd/MM/yyyy");
        r.etiqueta = Etiqueta::totalAPagar;
        r.anchoMm = 58;
        r.degradaciones = giro;
        c << r;
    }
    {
        CasoRecibo r;
        r.nombre = QStringLiteral("es 80 mm, thousands, long date, jpeg and specks");
        r.comercio = QStringLiteral("Ferretería Núñez");
        r.cabecera = {QStringLiteral("Avda. de la Paz 42"), QStringLiteral("41001 Sevilla"),
                      QStringLiteral("Tfno 954 123 456")};
        r.espanol = true;
        // Thousands in Spanish form: 89900+24550+15990 = 130440. Tax is (130440*210+500)/1000 =
        // 27392, so the total is 157832, printed "1.578,32 €" and paid by card.
        r.articulos = {A("Taladro percutor", 89900), A("Juego de brocas", 24550), A("Escalera aluminio", 15990)};
        r.impuestoMilesimas = 210;
        r.fecha = QDate(2025, 3, 14);
        r.formatoFecha = QStringLiteral("d 'de' MMMM 'de' yyyy");
        r.etiqueta = Etiqueta::importeTotal;
        r.degradaciones = jpeg | ruido;
        c << r;
    }
    {
        CasoRecibo r;
        r.nombre = QStringLiteral("en 80 mm, tip, month name, blurred");
        r.comercio = QStringLiteral("Joe's Diner");
        r.cabecera = {QStringLiteral("500 Ocean Ave"), QStringLiteral("Tel (555) 987-6543")};
        r.articulos = {A("Cheeseburger", 1295), A("Fries", 450), A("Milkshake", 575)};
        r.impuestoMilesimas = 70;
        // With a tip: subtotal 2320, tax (2320*70+500)/1000 = 162, total 2320+162+400 = 2882,
        // printed "$28.82".
        r.propina = 400;
        r.fecha = QDate(2025, 6, 2);
        r.formatoFecha = QStringLiteral("MMM d, yyyy");
        r.degradaciones = desenfoque;
        c << r;
    }
    {
        CasoRecibo r;
        r.nombre = QStringLiteral("es 58 mm, total below its label, faded");
        r.comercio = QStringLiteral("Mercado Olé");
        r.cabecera = {QStringLiteral("Plaza Mayor 3"), QStringLiteral("CIF A87654321")};
        r.espanol = true;
        r.articulos = {A("Tomates", 345), A("Aceite oliva", 895), A("Queso manchego", 1250)};
        r.impuestoMilesimas = 40;
        r.pagadoEfectivo = 5000;
        r.fecha = QDate(2025, 6, 18);
        r.formatoFecha = QStringLiteral("dd/MM/yy");
        r.etiqueta = Etiqueta::totalDebajo;
        r.anchoMm = 58;
        r.degradaciones = bajoContraste;
        c << r;
    }
    {
        CasoRecibo r;
        r.nombre = QStringLiteral("en 58 mm, ISO date, amount due, turned jpeg");
        r.comercio = QStringLiteral("Green Leaf Market");
        r.cabecera = {QStringLiteral("77 Elm Rd"), QStringLiteral("www.greenleaf.com")};
        r.articulos = {A("Organic Apples", 598), A("Almond Milk", 449), A("Spinach", 299), A("Eggs dozen", 529)};
        // A zero rate makes renglones leave out the tax row entirely.
        r.impuestoMilesimas = 0;
        r.fecha = QDate(2025, 4, 22);
        r.formatoFecha = QStringLiteral("yyyy-MM-dd");
        r.etiqueta = Etiqueta::amountDue;
        r.anchoMm = 58;
        r.degradaciones = giro | jpeg;
        c << r;
    }
    {
        CasoRecibo r;
        r.nombre = QStringLiteral("es 80 mm, short month, specks and faded");
        r.comercio = QStringLiteral("Librería Cervantes");
        r.cabecera = {QStringLiteral("C/ Alcalá 120"), QStringLiteral("28009 Madrid")};
        r.espanol = true;
        r.articulos = {A("Don Quijote", 2395), A("Cuaderno A5", 450)};
        r.impuestoMilesimas = 40;
        r.pagadoEfectivo = 3000;
        r.fecha = QDate(2025, 2, 11);
        r.formatoFecha = QStringLiteral("dd-MMM-yyyy");
        r.etiqueta = Etiqueta::importeTotal;
        r.degradaciones = ruido | bajoContraste;
        c << r;
    }
    {
        CasoRecibo r;
        r.nombre = QStringLiteral("en 80 mm, two-digit year, card, turned blurred jpeg");
        r.comercio = QStringLiteral("Bob's Hardware");
        r.cabecera = {QStringLiteral("1200 Industrial Blvd"), QStringLiteral("Austin, TX 78701")};
        r.articulos = {A("Hammer", 1899), A("Nails 1lb", 549), A("Paint Brush", 799), A("Tape Measure", 1249)};
        r.fecha = QDate(2025, 5, 27);
        r.formatoFecha = QStringLiteral("MM/dd/yy");
        r.degradaciones = giro | desenfoque | jpeg;
        // A rate of 83 prints as "8.3%". Tax is (4496*83+500)/1000 = 373, so the total is 4869.
        r.impuestoMilesimas = 83;
        c << r;
    }
    {
        CasoRecibo r;
        r.nombre = QStringLiteral("es 80 mm, dotted date, blurred jpeg");
        r.comercio = QStringLiteral("Cafetería Ñandú");
        r.cabecera = {QStringLiteral("Paseo de Gracia 8"), QStringLiteral("08007 Barcelona")};
        r.espanol = true;
        r.articulos = {A("Café con leche", 160), A("Tostada tomate", 250), A("Zumo naranja", 320)};
        r.impuestoMilesimas = 100;
        r.pagadoEfectivo = 2000;
        r.fecha = QDate(2025, 6, 9);
        r.formatoFecha = QStringLiteral("dd.MM.yyyy");
        r.degradaciones = desenfoque | jpeg;
        c << r;
    }
    {
        CasoRecibo r;
        r.nombre = QStringLiteral("en 58 mm, tip, long month, specks");
        r.comercio = QStringLiteral("Sunset Tacos");
        r.cabecera = {QStringLiteral("9 Beach Dr"), QStringLiteral("Phone 555-246-8100")};
        r.articulos = {A("Fish Taco x2", 1100), A("Horchata", 350)};
        r.impuestoMilesimas = 90;
        r.propina = 250;
        r.fecha = QDate(2025, 1, 30);
        r.formatoFecha = QStringLiteral("MMMM d, yyyy");
        r.anchoMm = 58;
        r.degradaciones = ruido;
        c << r;
    }
    {
        CasoRecibo r;
        r.nombre = QStringLiteral("es 58 mm, day month year, turned faded jpeg");
        r.comercio = QStringLiteral("Zapatería Ávila");
        r.cabecera = {QStringLiteral("C/ Real 7"), QStringLiteral("05001 Ávila")};
        r.espanol = true;
        r.articulos = {A("Botas piel", 7995), A("Plantillas", 1250)};
        r.impuestoMilesimas = 210;
        r.pagadoEfectivo = 15000;
        r.fecha = QDate(2025, 4, 5);
        r.formatoFecha = QStringLiteral("d MMM yyyy");
        r.anchoMm = 58;
        r.degradaciones = giro | bajoContraste | jpeg;
        c << r;
    }
    {
        CasoRecibo r;
        r.nombre = QStringLiteral("en 80 mm, thousands, everything at once");
        r.comercio = QStringLiteral("Lakeside Pharmacy");
        r.cabecera = {QStringLiteral("45 Lake Shore Dr"), QStringLiteral("Chicago, IL 60611"),
                      QStringLiteral("EIN 36-1234567")};
        // Subtotal 123074, tax (123074*60+500)/1000 = 7384, total 130458, printed "$1,304.58".
        r.articulos = {A("Blood Pressure Monitor", 8999), A("Hearing Aid Kit", 112500), A("Vitamins", 1575)};
        r.impuestoMilesimas = 60;
        r.fecha = QDate(2025, 6, 19);
        r.formatoFecha = QStringLiteral("MM/dd/yyyy");
        r.degradaciones = giro | desenfoque | ruido | jpeg | bajoContraste;
        c << r;
    }
    return c;
}

namespace {

// One printed line. izquierda is aligned left, or centred when centrado is set. derecha is aligned
// right, and escala scales both the font size and the row height.
struct Renglon {
    QString izquierda;
    QString derecha;
    bool negrita = false;
    double escala = 1.0;
    bool centrado = false;
};

// With every argument left at its default, this makes a blank spacer row.
Renglon renglon(const QString &izquierda = {}, const QString &derecha = {}, bool negrita = false,
                double escala = 1.0, bool centrado = false)
{
    return Renglon{izquierda, derecha, negrita, escala, centrado};
}

// Rows come in receipt order: name, header, date, a rule, items, a rule, totals, payment, thanks.
// columnas sets the length of the dash rules so they span the printable width at the chosen font.
QList<Renglon> renglones(const CasoRecibo &caso, int columnas)
{
    const bool es = caso.espanol;
    // Month names from patterns such as MMMM or MMM come from this locale, so Spanish cases print
    // Spanish months.
    const QLocale idioma = es ? QLocale(QLocale::Spanish, QLocale::Spain) : QLocale(QLocale::English, QLocale::UnitedStates);
    QList<Renglon> r;
    r << renglon(caso.comercio, {}, true, 1.5, true);
    for (const QString &l : caso.cabecera)
        r << renglon(l, {}, false, 1.0, true);
    r << renglon();
    const QString fecha = idioma.toString(caso.fecha, caso.formatoFecha);
    // The time is fixed and sits on the right of the date row.
    r << renglon((es ? QStringLiteral("Fecha: ") : QStringLiteral("Date: ")) + fecha, QStringLiteral("10:32"));
    r << renglon(QString(columnas, QLatin1Char('-')));
    for (const auto &a : caso.articulos)
        r << renglon(a.first, importe(a.second, es));
    r << renglon(QString(columnas, QLatin1Char('-')));
    r << renglon(QStringLiteral("SUBTOTAL"), importe(caso.subtotal(), es));
    if (caso.impuestoMilesimas > 0) {
        // The rate is in thousandths and printed with one decimal: 80 gives "8.0%" and 210 gives
        // "21.0%".
        const QString tasa = QString::number(caso.impuestoMilesimas / 10.0, 'f', 1) + QLatin1Char('%');
        r << renglon((es ? QStringLiteral("IVA ") : QStringLiteral("TAX ")) + tasa, importe(caso.impuesto(), es));
    }
    if (caso.propina > 0)
        r << renglon(es ? QStringLiteral("PROPINA") : QStringLiteral("TIP"), importe(caso.propina, es));
    // The euro sign follows the amount and the dollar sign precedes it.
    const QString total = es ? importe(caso.total(), true) + QStringLiteral(" €") : QLatin1Char('$') + importe(caso.total(), false);
    // Picks the total's wording by the case's label. totalDebajo puts the label and the amount on
    // two separate rows.
    switch (caso.etiqueta) {
    case Etiqueta::total:
        r << renglon(QStringLiteral("TOTAL"), total, true, 1.2);
        break;
    case Etiqueta::totalDebajo:
        r << renglon(QStringLiteral("TOTAL"), {}, true, 1.2);
        r << renglon({}, total, true, 1.2);
        break;
    case Etiqueta::totalAPagar:
        r << renglon(QStringLiteral("TOTAL A PAGAR"), total, true, 1.0);
        break;
    case Etiqueta::importeTotal:
        r << renglon(QStringLiteral("IMPORTE TOTAL"), total, true, 1.0);
        break;
    case Etiqueta::amountDue:
        r << renglon(QStringLiteral("AMOUNT DUE"), total, true, 1.2);
        break;
    }
    // Cash prints the amount handed over and the change, which is paid minus total; otherwise a
    // card row repeats the total.
    if (caso.pagadoEfectivo > 0) {
        r << renglon(es ? QStringLiteral("EFECTIVO") : QStringLiteral("CASH"), importe(caso.pagadoEfectivo, es));
        r << renglon(es ? QStringLiteral("CAMBIO") : QStringLiteral("CHANGE"),
                     importe(caso.pagadoEfectivo - caso.total(), es));
    } else {
        r << renglon(es ? QStringLiteral("TARJETA ****4821") : QStringLiteral("VISA ****4821"),
                     importe(caso.total(), es));
    }
    r << renglon();
    r << renglon(es ? QStringLiteral("¡GRACIAS POR SU COMPRA!") : QStringLiteral("THANK YOU!"), {}, false, 1.0, true);
    return r;
}

} // namespace

// Converts millimetres to pixels. For 80 mm at 300 dpi, porMm is about 11.81, so ancho = 945,
// margen = 35 and util = 875.
QImage dibujar(const CasoRecibo &caso, int dpi)
{
    const double porMm = dpi / 25.4;
    const int ancho = qRound(caso.anchoMm * porMm);
    const int margen = qRound(3 * porMm);
    const int util = ancho - 2 * margen;
    // Thermal printers fit 42 columns on 80 mm paper and 30 on 58 mm.
    const int columnas = caso.anchoMm >= 80 ? 42 : 30;
    QFont base(QStringLiteral("DejaVu Sans Mono"));
    // Sizes the monospace font so that columnas characters fill the usable width, taking a
    // character's advance as 0.61 of the pixel size. Example: 875/(42*0.61) gives 34 px, and the
    // size never goes below 8.
    base.setPixelSize(qMax(8, qRound(util / (columnas * 0.61))));
    const QList<Renglon> lista = renglones(caso, columnas);

    // The height is summed with the same per-row formula the drawing loop uses, so the strip fits
    // every row exactly.
    int alto = 2 * margen;
    for (const Renglon &r : lista)
        alto += qRound(QFontMetrics(base).height() * r.escala * 1.15);
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    // Dark grey ink rather than pure black.
    pintor.setPen(QColor(0x22, 0x22, 0x22));
    int y = margen;
    for (const Renglon &r : lista) {
        QFont fuente = base;
        fuente.setBold(r.negrita);
        fuente.setPixelSize(qRound(base.pixelSize() * r.escala));
        // A long name shrinks to the paper, as the printer's double width would not fit.
        while (QFontMetrics(fuente).horizontalAdvance(r.izquierda) > util && fuente.pixelSize() > 8)
            fuente.setPixelSize(fuente.pixelSize() - 1);
        pintor.setFont(fuente);
        // The row height comes from the unshrunk base font, so shrinking a long name keeps the
        // layout computed for alto.
        const int alturaRenglon = qRound(QFontMetrics(base).height() * r.escala * 1.15);
        const QRect caja(margen, y, util, alturaRenglon);
        // A centred row draws only its left text; its right text is not drawn.
        if (r.centrado) {
            pintor.drawText(caja, Qt::AlignHCenter | Qt::AlignVCenter, r.izquierda);
        } else {
            pintor.drawText(caja, Qt::AlignLeft | Qt::AlignVCenter, r.izquierda);
            pintor.drawText(caja, Qt::AlignRight | Qt::AlignVCenter, r.derecha);
        }
        y += alturaRenglon;
    }
    return imagen;
}

// The damage flags are applied in a fixed order: turn, blur, fade, specks, then JPEG, so the
// compression acts on all the earlier damage. Random values are drawn only for the flags that are
// set, so the same seed with different flags gives different turns or specks.
QImage degradar(const QImage &limpia, int degradaciones, quint32 semilla)
{
    QRandomGenerator azar(semilla);
    QImage imagen = limpia.convertToFormat(QImage::Format_RGB32);
    if (degradaciones & giro) {
        // The angle's magnitude lies in [0.8, 2.0) degrees, and its sign is picked at random.
        const double grados = (0.8 + azar.bounded(1.2)) * (azar.bounded(2) ? 1 : -1);
        QTransform t;
        t.rotate(grados);
        // The canvas is the bounding box of the turned strip, filled white, so the uncovered
        // corners read as paper.
        const QRect caja = t.mapRect(imagen.rect());
        QImage girada(caja.size(), QImage::Format_RGB32);
        girada.fill(Qt::white);
        QPainter p(&girada);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Shifts by the box's top-left corner, so the turned strip lands inside the new canvas
        // starting at (0,0).
        p.translate(-caja.topLeft());
        p.setTransform(t, true);
        p.drawImage(0, 0, imagen);
        p.end();
        imagen = girada;
    }
    if (degradaciones & desenfoque) {
        const QSize tamano = imagen.size();
        // Blurs by scaling down to 55% and back up with smooth filtering.
        imagen = imagen.scaled(tamano * 0.55, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .scaled(tamano, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (degradaciones & bajoContraste) {
        for (int y = 0; y < imagen.height(); ++y) {
            auto *fila = reinterpret_cast<QRgb *>(imagen.scanLine(y));
            for (int x = 0; x < imagen.width(); ++x) {
                // Maps grey levels 0..255 onto 120..200, so black becomes 120 and white becomes
                // 200. The blue channel is set 10 lower, giving a yellowish tint.
                const int v = 120 + qGray(fila[x]) * (200 - 120) / 255;
                fila[x] = qRgb(v, v, v - 10);
            }
        }
    }
    if (degradaciones & ruido) {
        // One speck per 400 pixels: a 945x1000 image gets 2362 specks, each near-black or white.
        // Positions can repeat.
        const qint64 motas = qint64(imagen.width()) * imagen.height() / 400;
        for (qint64 i = 0; i < motas; ++i) {
            const int x = static_cast<int>(azar.bounded(imagen.width()));
            const int y = static_cast<int>(azar.bounded(imagen.height()));
            const int v = azar.bounded(2) ? 40 : 255;
            imagen.setPixel(x, y, qRgb(v, v, v));
        }
    }
    if (degradaciones & jpeg) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // A round trip through memory at quality 60, converted back to RGB32 so the result has the
        // same format as the other paths.
        imagen.save(&buffer, "JPG", 60);
        imagen = QImage::fromData(bytes, "JPG").convertToFormat(QImage::Format_RGB32);
    }
    return imagen;
}

} // namespace generador_recibos
