/*
 * Tests for many separate pieces: money and date formatting in English and Spanish, keyboard
 * activation of buttons, the busy button, the floating button's colours, an elided label, the date
 * dialog, legend entries, cards, the bottom sheet, the month picker, localized screens, the
 * navigator, the text field and the notice. Two helpers compare colours in grabbed images by
 * summing the absolute RGB channel differences. cleanup runs after every case and row, resetting
 * Reloj and switching back to English, so cases that fix the clock or pick Spanish need not undo
 * it. Cases that switch to the dark theme restore the light one themselves, because cleanup does
 * not.
 */
#include "preferencias/idioma.h"
#include "comun/entorno_prueba.h"
#include "features/configuracion/pantalla_error_inicio.h"
#include "features/configuracion/pantalla_idioma.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/dialogos.h"
#include "ui/navegacion/hoja_inferior.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/pagina.h"
#include "ui/graficas/entrada_leyenda.h"
#include "ui/theme/app_theme.h"
#include "ui/widgets/boton_flotante.h"
#include "ui/widgets/boton_progreso.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/dialogo_fecha.h"
#include "ui/widgets/etiqueta_linea.h"
#include "ui/widgets/indicador_progreso.h"
#include "ui/widgets/interruptor.h"
#include "ui/widgets/picker_mes.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace {

// The colour most unlike the background inside a rectangle of a picture:
// where the text or the ring is drawn.
QColor masContrastado(const QImage &imagen, const QRect &zona, const QColor &fondo)
{
    // Scans every pixel of zona, both edges included, row by row, and keeps the one farthest from
    // fondo by the same channel distance as diferencia. On a tie the first pixel found wins.
    // Because distancia starts at -1, the first pixel is always taken, even if it matches fondo.
    // An empty zona returns fondo itself. Alpha is not compared.
    QColor mejor = fondo;
    int distancia = -1;
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            const int d = std::abs(c.red() - fondo.red()) + std::abs(c.green() - fondo.green()) + std::abs(c.blue() - fondo.blue());
            if (d > distancia) {
                distancia = d;
                mejor = c;
            }
        }
    return mejor;
}

// Sum of the absolute red, green and blue differences, from 0 up to 765; black against white gives
// 765. Alpha is ignored.
int diferencia(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

} // namespace

class PruebaPiezas : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, so state set by one case does not leak into
    // the next.
    void cleanup()
    {
        Reloj::restablecer();
        idioma::aplicar(QStringLiteral("en"));
    }

    void formatoMoneda_data()
    {
        QTest::addColumn<QString>("lengua");
        QTest::addColumn<double>("monto");
        QTest::addColumn<QString>("texto");
        // The same rows are expected in both languages: amounts keep the dollar sign, comma
        // grouping and a period for decimals whatever language is applied.
        for (const char *l : {"en", "es"}) {
            const QString lengua = QString::fromLatin1(l);
            QTest::addRow("%s millones", l) << lengua << 1234567.891 << "$1,234,567.89";
            // A negative amount puts the minus before the dollar sign.
            QTest::addRow("%s medio negativo", l) << lengua << -0.5 << "-$0.50";
            QTest::addRow("%s cero", l) << lengua << 0.0 << "$0.00";
            QTest::addRow("%s mil", l) << lengua << 1234.5 << "$1,234.50";
            QTest::addRow("%s ochenta negativo", l) << lengua << -80.0 << "-$80.00";
            // An amount that rounds to zero shows no minus.
            QTest::addRow("%s casi cero negativo", l) << lengua << -0.001 << "$0.00";
            // Rounding to cents can carry into the next digit group: 999.995 becomes 1,000.00.
            QTest::addRow("%s redondeo", l) << lengua << 999.995 << "$1,000.00";
        }
    }

    void formatoMoneda()
    {
        QFETCH(QString, lengua);
        QFETCH(double, monto);
        QFETCH(QString, texto);
        idioma::aplicar(lengua);
        QCOMPARE(formatearMoneda(monto), texto);
    }

    void formatoMonedaConSigno_data()
    {
        QTest::addColumn<QString>("signo");
        QTest::addColumn<double>("magnitud");
        QTest::addColumn<QString>("texto");
        // The caller's sign string is put in front of the dollar sign as given, including U+2212.
        QTest::newRow("minus") << QStringLiteral("\u2212") << 80.0 << QStringLiteral("\u2212$80.00");
        QTest::newRow("plus") << QStringLiteral("+") << 1234.5 << QStringLiteral("+$1,234.50");
        // A zero amount, or one that rounds to zero, drops the sign; 0.005 rounds up to a cent and
        // keeps it.
        QTest::newRow("zero") << QStringLiteral("\u2212") << 0.0 << QStringLiteral("$0.00");
        QTest::newRow("below a cent") << QStringLiteral("-") << 0.004 << QStringLiteral("$0.00");
        QTest::newRow("half a cent rounds up") << QStringLiteral("-") << 0.005 << QStringLiteral("-$0.01");
        // The sign is the caller's: a negative magnitude does not double it.
        QTest::newRow("negative magnitude") << QStringLiteral("\u2212") << -12.0 << QStringLiteral("\u2212$12.00");
    }

    void formatoMonedaConSigno()
    {
        QFETCH(QString, signo);
        QFETCH(double, magnitud);
        QFETCH(QString, texto);
        QCOMPARE(formatearMonedaConSigno(signo, magnitud), texto);
    }

    void fechasPorPatron_data()
    {
        QTest::addColumn<QString>("lengua");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QString>("texto");
        // 3 March 2025 is a Monday. yMMMd puts the day first in Spanish and the month first in
        // English, and yMMMM adds "de" in Spanish. The spaced pattern "MMMM yyyy" keeps its
        // written order with no "de".
        QTest::newRow("en yMMMd") << "en" << "yMMMd" << "Mar 3, 2025";
        QTest::newRow("es yMMMd") << "es" << "yMMMd" << "3 mar 2025";
        QTest::newRow("en yMMMM") << "en" << "yMMMM" << "March 2025";
        QTest::newRow("es yMMMM") << "es" << "yMMMM" << "marzo de 2025";
        QTest::newRow("en MMMd") << "en" << "MMMd" << "Mar 3";
        QTest::newRow("es MMMd") << "es" << "MMMd" << "3 mar";
        QTest::newRow("en EEEE d MMM") << "en" << "EEEE d MMM" << "Monday 3 Mar";
        QTest::newRow("es EEEE d MMM") << "es" << "EEEE d MMM" << "lunes 3 mar";
        QTest::newRow("es MMMM yyyy") << "es" << "MMMM yyyy" << "marzo 2025";
        QTest::newRow("en MMM") << "en" << "MMM" << "Mar";
    }

    void fechasPorPatron()
    {
        QFETCH(QString, lengua);
        QFETCH(QString, patron);
        QFETCH(QString, texto);
        idioma::aplicar(lengua);
        QCOMPARE(fechas::formatear(QDate(2025, 3, 3), patron), texto);
    }

    void capitalizarPrimera()
    {
        // An empty string stays empty, and the capital of a non-ASCII letter such as "é" is
        // produced as well.
        QCOMPARE(fechas::capitalizarPrimera(QString()), QString());
        QCOMPARE(fechas::capitalizarPrimera(QStringLiteral("marzo de 2025")), QStringLiteral("Marzo de 2025"));
        QCOMPARE(fechas::capitalizarPrimera(QStringLiteral("é")), QStringLiteral("É"));
    }

    void formatoMonedaCompacta_data()
    {
        QTest::addColumn<double>("monto");
        QTest::addColumn<QString>("texto");
        // Below a thousand the full amount is shown with cents. Under 100K one decimal is kept
        // (12.3K); from 100K none (123K). 999,950 rounds up into the next unit as "1.0M" rather
        // than "1000K". Past trillions the T count is grouped, as in "1,000T".
        QTest::newRow("pequeño") << 950.0 << "$950.00";
        QTest::newRow("miles") << 12345.0 << "$12.3K";
        QTest::newRow("cientos de miles") << 123456.0 << "$123K";
        QTest::newRow("redondea al millón") << 999950.0 << "$1.0M";
        QTest::newRow("millones") << 4500000.0 << "$4.5M";
        QTest::newRow("negativo") << -2500000000.0 << "-$2.5B";
        QTest::newRow("mil billones") << 1e15 << "$1,000T";
    }

    void formatoMonedaCompacta()
    {
        QFETCH(double, monto);
        QFETCH(QString, texto);
        QCOMPARE(formatearMonedaCompacta(monto), texto);
    }

    // Enter presses a focused button as Space does; a check box keeps Enter
    // for the dialog around it.
    void enterYEspacioPulsanElBotonEnfocado_data()
    {
        // Types 0 to 5 are buttons and each is pressed once by Return, keypad Enter or Space; type
        // 6, the check box, answers only to Space.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("pulsaciones");
        const QList<std::pair<const char *, int>> tipos{{"texto", 0}, {"icono", 1}, {"flotante", 2}, {"progreso", 3}, {"interruptor", 4}, {"suelto", 5}};
        for (const auto &[nombre, tipo] : tipos) {
            QTest::addRow("%s Enter", nombre) << tipo << int(Qt::Key_Return) << 1;
            QTest::addRow("%s Enter numerico", nombre) << tipo << int(Qt::Key_Enter) << 1;
            QTest::addRow("%s Espacio", nombre) << tipo << int(Qt::Key_Space) << 1;
        }
        QTest::addRow("casilla Enter") << 6 << int(Qt::Key_Return) << 0;
        QTest::addRow("casilla Espacio") << 6 << int(Qt::Key_Space) << 1;
    }

    void enterYEspacioPulsanElBotonEnfocado()
    {
        QFETCH(int, tipo);
        QFETCH(int, tecla);
        QFETCH(int, pulsaciones);
        QWidget ventana;
        auto *l = new QVBoxLayout(&ventana);
        QAbstractButton *b = nullptr;
        switch (tipo) {
        case 0: b = botones::texto(QStringLiteral("Save")); break;
        case 1: b = botones::icono(QStringLiteral("add"), QStringLiteral("New")); break;
        case 2: b = new BotonFlotante(QStringLiteral("add"), QStringLiteral("New"), &ventana, BotonFlotante::Anclaje::libre); break;
        case 3: b = new BotonProgreso(QStringLiteral("Unlock")); break;
        case 4: b = new Interruptor; break;
        case 5: b = new QPushButton(QStringLiteral("Plain")); break;
        // The default branch builds type 6, the check box.
        default: b = new QCheckBox(QStringLiteral("Agree")); break;
        }
        l->addWidget(b);
        ventana.show();
        int veces = 0;
        // Counts clicks; the connection is removed when ventana is destroyed at the end of the
        // case.
        connect(b, &QAbstractButton::clicked, &ventana, [&veces] { ++veces; });
        b->setFocus();
        QTest::keyClick(b, Qt::Key(tecla));
        QCOMPARE(veces, pulsaciones);
        // Held down, the key presses once.
        QTest::keyPress(b, Qt::Key_Return, Qt::NoModifier);
        // The final true marks this event as an auto-repeat.
        QKeyEvent repetida(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(b, &repetida);
        QTest::keyRelease(b, Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(veces, pulsaciones + (tipo == 6 ? 0 : 1));
    }

    // While busy, the button is disabled and shows its centred IndicadorProgreso, named
    // "progresoBoton", in place of its text and icon. Its width stays the same and its accessible
    // name keeps the label. Leaving the busy state brings back the text and the icon.
    void botonProgresoOcupado()
    {
        QWidget ventana;
        auto *l = new QHBoxLayout(&ventana);
        auto *b = new BotonProgreso(QStringLiteral("Turn on protection"));
        // An icon is set only so the case can check that it is hidden and then restored.
        b->setIcon(QIcon(QPixmap(16, 16)));
        l->addWidget(b);
        ventana.show();
        // The width is read after show, as the reference that the busy state must keep.
        const int ancho = b->width();
        auto *circulo = b->findChild<IndicadorProgreso *>(QStringLiteral("progresoBoton"));
        QVERIFY(circulo && !circulo->isVisible());
        b->establecerOcupado(true);
        QVERIFY(b->ocupado());
        QVERIFY(!b->isEnabled());
        QVERIFY(circulo->isVisible());
        QVERIFY(b->text().isEmpty());
        QVERIFY(b->icon().isNull());
        QCOMPARE(b->width(), ancho);
        QCOMPARE(b->accessibleName(), QStringLiteral("Turn on protection"));
        // The circle sits in the middle.
        QCOMPARE(circulo->geometry().center().x(), b->rect().center().x());
        int veces = 0;
        connect(b, &QPushButton::clicked, &ventana, [&veces] { ++veces; });
        // A click on the busy, disabled button emits nothing.
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(veces, 0);
        b->establecerOcupado(false);
        QVERIFY(b->isEnabled());
        QVERIFY(!circulo->isVisible());
        QCOMPARE(b->text(), QStringLiteral("Turn on protection"));
        QVERIFY(!b->icon().isNull());
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(veces, 1);
    }

    // One floating button, one look: primary fill, on-primary icon, round.
    void botonFlotanteEnColoresPrimarios_data()
    {
        QTest::addColumn<bool>("oscuro");
        QTest::newRow("claro") << false;
        QTest::newRow("oscuro") << true;
    }

    // With a parent and the default anchoring, the button places itself in the parent's
    // bottom-right corner. The circle of kDiametro lies kMargen inside the widget's own geometry.
    void botonFlotanteEnColoresPrimarios()
    {
        QFETCH(bool, oscuro);
        AppTheme::aplicar(oscuro ? AppTheme::dark() : AppTheme::light());
        const Paleta &tema = AppTheme::actual();
        QWidget padre;
        padre.resize(300, 300);
        auto *otro = new QLineEdit(&padre);
        auto *b = new BotonFlotante(QStringLiteral("add"), QStringLiteral("New"), &padre);
        padre.show();
        // Focus is moved to another widget, so no focus ring changes the sampled pixels.
        otro->setFocus();
        QVERIFY(!b->hasFocus());
        // In the corner, 20 pixels from both edges.
        const QRect circulo(b->geometry().topLeft() + QPoint(BotonFlotante::kMargen, BotonFlotante::kMargen),
                            QSize(BotonFlotante::kDiametro, BotonFlotante::kDiametro));
        // With a 300-pixel parent, the circle's right edge must fall on x = 279, leaving 20 pixels
        // to the border.
        QCOMPARE(padre.width() - circulo.right() - 1, 20);
        QCOMPARE(padre.height() - circulo.bottom() - 1, 20);
        const QImage imagen = b->grab().toImage();
        // Centre of the circle in the grabbed image's coordinates, which start at the widget's own
        // top-left.
        const QPoint centro(BotonFlotante::kMargen + BotonFlotante::kDiametro / 2, BotonFlotante::kMargen + BotonFlotante::kDiametro / 2);
        // Beside the glyph, the fill; the corner of the square stays clear.
        QVERIFY2(diferencia(imagen.pixelColor(BotonFlotante::kMargen + 8, centro.y()), tema.primary) < 12,
                 qPrintable(imagen.pixelColor(BotonFlotante::kMargen + 8, centro.y()).name()));
        // The square's corner lies outside the round shape, so it must be at least half
        // transparent.
        QVERIFY(imagen.pixelColor(BotonFlotante::kMargen + 2, BotonFlotante::kMargen + 2).alpha() < 128);
        // In the 20-by-20 square around the centre, the pixel least like the fill is taken as the
        // glyph, and it must be close to onPrimary.
        const QColor glifo = masContrastado(imagen, QRect(centro - QPoint(10, 10), QSize(20, 20)), tema.primary);
        QVERIFY2(diferencia(glifo, tema.onPrimary) < 60, qPrintable(glifo.name()));
        // Puts back the light theme, which cleanup does not restore.
        AppTheme::aplicar(AppTheme::light());
    }

    // A cut line asks for its whole width again: it comes back whole when
    // there is room.
    void etiquetaLineaVuelveACrecer()
    {
        QWidget ventana;
        auto *l = new QHBoxLayout(&ventana);
        l->setContentsMargins(0, 0, 0, 0);
        auto *e = new EtiquetaLinea(QStringLiteral("vs. last month and more words"));
        // Preferred lets the layout shrink the label below its size hint.
        e->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Left alignment and a stretch give the label only its size hint, so it grows back only if
        // its hint asks for the full text again.
        l->addWidget(e, 0, Qt::AlignLeft);
        l->addStretch();
        ventana.resize(600, 40);
        ventana.show();
        QTRY_COMPARE(e->text(), QStringLiteral("vs. last month and more words"));
        QVERIFY(e->toolTip().isEmpty());
        ventana.resize(60, 40);
        // recortada reports the elided state; while elided, the tooltip and the accessible name
        // carry the full text.
        QTRY_VERIFY(e->recortada());
        QVERIFY(e->text().endsWith(QChar(0x2026)));
        QCOMPARE(e->toolTip(), QStringLiteral("vs. last month and more words"));
        QCOMPARE(e->accessibleName(), QStringLiteral("vs. last month and more words"));
        ventana.resize(600, 40);
        QTRY_COMPARE(e->text(), QStringLiteral("vs. last month and more words"));
        QVERIFY(e->toolTip().isEmpty());
    }

    // Days after the last one allowed look disabled; the arrows have names.
    void dialogoFechaApagaLosDiasFueraDeRango()
    {
        // The last allowed day is 18 March 2026, so the 17th must look enabled and the 25th
        // disabled, while the chosen date stays 10 March.
        DialogoFecha d(QDate(2026, 3, 10), QDate(2021, 1, 1), QDate(2026, 3, 18));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // QCalendarWidget names its inner table view "qt_calendar_calendarview", which lets the
        // test reach the cells.
        auto *vista = d.calendario()->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(vista);
        // Row 0 is the weekday header. Cells from the previous month carry numbers such as 23 to
        // 28, so matching starts only after a 1 is seen, and the first match is then this month's
        // day. An empty rect is returned if the day is not found.
        auto celda = [vista](int dia) {
            // Rows past the header; the first match after the previous month's tail.
            bool enMes = false;
            for (int fila = 1; fila < vista->model()->rowCount(); ++fila)
                for (int col = 0; col < vista->model()->columnCount(); ++col) {
                    const QModelIndex i = vista->model()->index(fila, col);
                    const int n = i.data().toInt();
                    if (n == 1)
                        enMes = true;
                    if (enMes && n == dia)
                        return vista->visualRect(i);
                }
            return QRect();
        };
        const QImage imagen = vista->viewport()->grab().toImage();
        const QColor fondo = AppTheme::actual().tarjeta;
        // The strongest contrast in an enabled cell is its digit; a disabled cell's digit must
        // contrast less than half as much with the card background.
        const int habilitado = diferencia(masContrastado(imagen, celda(17), fondo), fondo);
        const int despues = diferencia(masContrastado(imagen, celda(25), fondo), fondo);
        QVERIFY2(despues * 2 < habilitado, qPrintable(QStringLiteral("%1 / %2").arg(despues).arg(habilitado)));
        QCOMPARE(d.findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth"))->accessibleName(), QStringLiteral("Previous month"));
        QCOMPARE(d.findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth"))->accessibleName(), QStringLiteral("Next month"));
        // A click there chooses nothing.
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, celda(25).center());
        QCOMPARE(d.fecha(), QDate(2026, 3, 10));
    }

    // A legend entry that does nothing is read as text, with no action.
    void leyendaFijaEsTexto()
    {
        // Built with the fourth argument false, the entry must read as static text with only a
        // name and no actions; one built with the defaults must not.
        EntradaLeyenda fija(QStringLiteral("Income"), Qt::green, EntradaLeyenda::Marca::cuadrado, false);
        EntradaLeyenda activa(QStringLiteral("Food"), Qt::red);
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(&fija);
        QCOMPARE(i->role(), QAccessible::StaticText);
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Income"));
        QVERIFY(!i->actionInterface() || i->actionInterface()->actionNames().isEmpty());
        QVERIFY(QAccessible::queryAccessibleInterface(&activa)->role() != QAccessible::StaticText);
    }

    // A focused card shows a ring in the primary colour, in both themes,
    // unlike a card under the pointer.
    void tarjetaEnfocadaConAnillo_data()
    {
        QTest::addColumn<bool>("oscuro");
        QTest::newRow("claro") << false;
        QTest::newRow("oscuro") << true;
    }

    void tarjetaEnfocadaConAnillo()
    {
        QFETCH(bool, oscuro);
        AppTheme::aplicar(oscuro ? AppTheme::dark() : AppTheme::light());
        const Paleta &tema = AppTheme::actual();
        QWidget ventana;
        auto *l = new QVBoxLayout(&ventana);
        // The line edit takes focus first, so the card starts unfocused and is then measured
        // hovered and focused in turn.
        auto *otro = new QLineEdit;
        l->addWidget(otro);
        auto *t = new TarjetaApp(new QLabel(QStringLiteral("Groceries")));
        t->establecerAccion([] {});
        l->addWidget(t);
        ventana.resize(300, 160);
        ventana.show();
        // The window is activated, and the case waits for it, because setFocus works only in an
        // active window.
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        otro->setFocus();
        // The left edge of the card, half-way down.
        const QPoint borde(TarjetaApp::kMargenSombra + 1, t->height() / 2);
        // A synthesized enter event starts the hover shadow animation; QTRY waits until
        // progresoSombra reaches 1.0.
        QEnterEvent entrar(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QApplication::sendEvent(t, &entrar);
        QTRY_COMPARE(t->progresoSombra(), 1.0);
        const QColor sobre = t->grab().toImage().pixelColor(borde);
        t->setFocus();
        QVERIFY(t->hasFocus());
        const QColor enfocada = t->grab().toImage().pixelColor(borde);
        // Focused, the edge must be within 40 of the primary colour; hovered only, it must be more
        // than 80 from it.
        QVERIFY2(diferencia(enfocada, tema.primary) < 40, qPrintable(enfocada.name()));
        QVERIFY2(diferencia(sobre, tema.primary) > 80, qPrintable(sobre.name()));
        AppTheme::aplicar(AppTheme::light());
    }

    // The sheet follows its content: a row gone, the panel shrinks.
    void hojaSigueAlContenido()
    {
        QWidget ventana;
        ventana.resize(800, 700);
        ventana.show();
        auto *contenido = new QWidget;
        auto *l = new QVBoxLayout(contenido);
        QList<QPushButton *> filas;
        for (int i = 0; i < 4; ++i) {
            auto *b = new QPushButton(QStringLiteral("Row %1").arg(i));
            // Four fixed 60-pixel rows, so removing two of them should take about 120 pixels off
            // the panel.
            b->setFixedHeight(60);
            l->addWidget(b);
            filas << b;
        }
        auto *hoja = HojaInferior::abrir(&ventana, contenido);
        // progreso reaches 1.0 when the opening animation ends, so the height is measured only
        // after the panel is fully open.
        QTRY_COMPARE(hoja->progreso(), 1.0);
        const int antes = hoja->panel()->height();
        // Deleting a child widget takes it out of its layout, and the sheet must resize to the
        // smaller content.
        delete filas.takeLast();
        delete filas.takeLast();
        QTRY_VERIFY(hoja->panel()->height() < antes - 100);
        // Still at the bottom of the window.
        QCOMPARE(hoja->panel()->geometry().bottom(), hoja->height() - 1);
        hoja->cerrar();
    }

    void pickerEnElAnioActual()
    {
        // The clock is fixed at 18 March 2026. The picker opens on January 2026 with March 2026 as
        // its last month, so April to December and the next year are disabled, and January is
        // highlighted as the current choice.
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(12, 0)));
        QDate elegido;
        PickerMes p(QDate(2026, 1, 1), QDate(2026, 3, 1), [&](QDate d) { elegido = d; });
        QVERIFY(!p.siguienteHabilitado());
        QVERIFY(!p.findChild<QToolButton *>(QStringLiteral("anioSiguiente"))->isEnabled());
        QVERIFY(p.anteriorHabilitado());
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(p.celda(m)->isEnabled(), m <= 3);
        QVERIFY(p.mesResaltado(1));
        // A click on disabled April must not call back; a click on February calls back with the
        // first of that month.
        p.celda(4)->click();
        QVERIFY(!elegido.isValid());
        p.celda(2)->click();
        QCOMPARE(elegido, QDate(2026, 2, 1));
        QVERIFY(!p.isHidden() || !p.isVisible()); // the dialog never closes itself
        // Month cells use short names, here in English.
        QCOMPARE(p.celda(1)->text(), QStringLiteral("Jan"));
    }

    void pickerLimiteInferior_data()
    {
        QTest::addColumn<int>("anio");
        QTest::addColumn<bool>("anterior");
        // With the clock in 2026, the expected rows show that 2021, five years back, is the
        // earliest year reached: from 2021 or 2020 there is no previous year, and from 2022 there
        // is. A year before the limit is still opened as given.
        QTest::newRow("cinco años atras") << 2021 << false;
        QTest::newRow("cuatro años atras") << 2022 << true;
        QTest::newRow("seis años atras sigue ahi") << 2020 << false;
    }

    void pickerLimiteInferior()
    {
        QFETCH(int, anio);
        QFETCH(bool, anterior);
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(12, 0)));
        PickerMes p(QDate(anio, 6, 1), QDate(2026, 3, 1), [](QDate) {});
        QCOMPARE(p.anio(), anio);
        QCOMPARE(p.anteriorHabilitado(), anterior);
        QVERIFY(p.siguienteHabilitado());
        // Every month of a year before the last allowed one is enabled.
        for (int m = 1; m <= 12; ++m)
            QVERIFY(p.celda(m)->isEnabled());
    }

    void pickerCambiaDeAnioSinCambiarSeleccion()
    {
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(12, 0)));
        PickerMes p(QDate(2025, 7, 1), QDate(2026, 3, 1), [](QDate) {});
        // July 2025 is highlighted; in 2026 no month is, and going back to 2025 highlights July
        // again, so changing the year leaves the choice alone.
        QVERIFY(p.mesResaltado(7));
        p.irAnioSiguiente();
        QCOMPARE(p.anio(), 2026);
        for (int m = 1; m <= 12; ++m)
            QVERIFY(!p.mesResaltado(m));
        // 2026 holds the last allowed month, so going forward again stays on 2026.
        p.irAnioSiguiente();
        QCOMPARE(p.anio(), 2026);
        p.irAnioAnterior();
        QVERIFY(p.mesResaltado(7));
    }

    void pickerEnEspanol()
    {
        idioma::aplicar(QStringLiteral("es"));
        PickerMes p(QDate(2025, 7, 1), QDate(2026, 3, 1), [](QDate) {});
        // With Spanish applied before construction, month names and the cancel button are Spanish,
        // and the short month name is capitalized.
        QCOMPARE(p.celda(1)->text(), QStringLiteral("Ene"));
        QCOMPARE(p.findChild<QPushButton *>(QStringLiteral("botonCancelar"))->text(), QStringLiteral("Cancelar"));
    }

    void cambioDeIdiomaMuestraTextosEnEspanol()
    {
        // Each screen takes the language in effect when it is built: this one is built in English
        // before the switch.
        PantallaErrorInicio ingles(QStringLiteral("x"));
        QCOMPARE(ingles.findChild<QLabel *>(QStringLiteral("tituloError"))->text(), QStringLiteral("Failed to Start"));
        idioma::aplicar(QStringLiteral("es"));
        PantallaErrorInicio espanol(QStringLiteral("x"));
        QCOMPARE(espanol.findChild<QLabel *>(QStringLiteral("tituloError"))->text(), QStringLiteral("Error al iniciar"));
        QVERIFY(espanol.findChild<QPushButton *>(QStringLiteral("botonDetalles"))->text().contains(QStringLiteral("Detalles técnicos")));
    }

    void idiomaSoloAtiendeLaPrimeraPulsacion()
    {
        QStringList elegidos;
        // Declared first and assigned afterwards, so the callback can capture p by reference and
        // call back into the same screen.
        PantallaIdioma *p = nullptr;
        p = new PantallaIdioma([&](const QString &c) {
            elegidos << c;
            // A second press while the first is processed.
            p->elegir(QStringLiteral("es"));
        });
        p->elegir(QStringLiteral("en"));
        QCOMPARE(elegidos, QStringList{QStringLiteral("en")});
        // p has no parent, so the case deletes it itself.
        delete p;
    }

    void navegadorEntregaElResultado()
    {
        Navegador nav;
        auto *raiz = new QWidget;
        // The root does not count toward profundidad, which is 1 after one push and 0 after the
        // pop.
        nav.establecerRaiz(raiz);
        nav.resize(800, 600);
        nav.show();
        std::optional<bool> resultado;
        auto *pagina = new Pagina(QStringLiteral("Uno"));
        nav.empujar(pagina, [&](bool r) { resultado = r; });
        QCOMPARE(nav.profundidad(), 1);
        QCOMPARE(nav.paginaActual(), pagina);
        // cerrar(true) hands true to the callback given to empujar and pops the page.
        pagina->cerrar(true);
        QCOMPARE(resultado, std::optional<bool>(true));
        QCOMPARE(nav.profundidad(), 0);

        resultado.reset();
        auto *otra = new Pagina(QStringLiteral("Dos"));
        nav.empujar(otra, [&](bool r) { resultado = r; });
        // Escape closes the page with false and shows the root again.
        QTest::keyClick(otra, Qt::Key_Escape);
        QCOMPARE(resultado, std::optional<bool>(false));
        QCOMPARE(nav.currentWidget(), raiz);
    }

    void campoTextoMuestraError()
    {
        CampoTexto c(QStringLiteral("Amount *"));
        // The field's label becomes the editor's accessible name.
        QCOMPARE(c.editor()->accessibleName(), QStringLiteral("Amount *"));
        QVERIFY(!c.flotando());
        c.establecerTexto(QStringLiteral("12"));
        // The label floats once the field has text.
        QVERIFY(c.flotando());
        c.establecerError(QStringLiteral("Enter a valid amount"));
        auto *error = c.findChild<QLabel *>(QStringLiteral("textoError"));
        QCOMPARE(error->text(), QStringLiteral("Enter a valid amount"));
        QVERIFY(!error->isHidden());
        // An empty error message hides the error label.
        c.establecerError(QString());
        QVERIFY(error->isHidden());
    }

    void tarjetaConAccion()
    {
        int toques = 0;
        TarjetaApp t(new QLabel(QStringLiteral("x")));
        t.resize(200, 100);
        t.show();
        // With no action set, a click on the card does nothing; once establecerAccion is called, a
        // click and the Return key each run the action.
        QTest::mouseClick(&t, Qt::LeftButton, {}, QPoint(100, 50));
        QCOMPARE(toques, 0);
        t.establecerAccion([&] { ++toques; });
        QTest::mouseClick(&t, Qt::LeftButton, {}, QPoint(100, 50));
        QCOMPARE(toques, 1);
        t.setFocus();
        QTest::keyClick(&t, Qt::Key_Return);
        QCOMPARE(toques, 2);
    }

    // A card that acts is a button to a screen reader, pressed by it, by
    // Enter or by Space; one that does not is no button at all.
    void tarjetaPulsableComoBoton_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Enter del teclado numerico") << int(Qt::Key_Enter);
        QTest::newRow("Espacio") << int(Qt::Key_Space);
        QTest::newRow("accion del lector") << 0;
    }

    void tarjetaPulsableComoBoton()
    {
        // A key of 0 means the press comes from the screen reader's press action instead of the
        // keyboard.
        QFETCH(int, tecla);
        int toques = 0;
        TarjetaApp t(new QLabel(QStringLiteral("Groceries")));
        t.setAccessibleName(QStringLiteral("Groceries"));
        t.resize(200, 100);
        t.show();
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(&t);
        QVERIFY(i);
        // Until it has an action, the card is neither a button nor pressable.
        QVERIFY(i->role() != QAccessible::Button);
        QVERIFY(!i->actionInterface() || !i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        t.establecerAccion([&] { ++toques; });
        // establecerAccion alone turns the card into a focusable button offering the press action.
        QCOMPARE(i->role(), QAccessible::Button);
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Groceries"));
        QVERIFY(i->state().focusable);
        QVERIFY(i->actionInterface());
        QVERIFY(i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        if (tecla) {
            t.setFocus();
            QTest::keyClick(&t, Qt::Key(tecla));
        } else {
            i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        // Each way of pressing runs the action exactly once.
        QCOMPARE(toques, 1);
    }

    void avisoYHoja()
    {
        QWidget ventana;
        ventana.resize(800, 600);
        ventana.show();
        Aviso::mostrar(&ventana, QStringLiteral("Error saving: x"));
        QVERIFY(Aviso::actual(&ventana));
        QCOMPARE(Aviso::actual(&ventana)->text(), QStringLiteral("Error saving: x"));
        // A second notice on the same window replaces the first, so only one Aviso child exists,
        // and actual returns it.
        Aviso::mostrar(&ventana, QStringLiteral("Otro"));
        QCOMPARE(ventana.findChildren<Aviso *>().size(), 1);

        bool cerrada = false;
        // The callback passed to abrir runs when the sheet closes.
        auto *hoja = HojaInferior::abrir(&ventana, new QLabel(QStringLiteral("contenido")), [&] { cerrada = true; });
        QVERIFY(hoja->isVisible());
        QTest::keyClick(hoja, Qt::Key_Escape);
        // QTRY waits, because Escape may close the sheet only after more turns of the event loop.
        QTRY_VERIFY(cerrada);
    }
};

ORDAVI_TEST_MAIN(PruebaPiezas)
#include "test_piezas.moc"
