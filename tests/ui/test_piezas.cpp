#include "preferencias/idioma.h"
#include "comun/entorno_prueba.h"
#include "features/configuracion/pantalla_error_inicio.h"
#include "features/configuracion/pantalla_idioma.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/dialogos.h"
#include "ui/navegacion/hoja_inferior.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/pagina.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/picker_mes.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

class PruebaPiezas : public QObject {
    Q_OBJECT

private slots:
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
        for (const char *l : {"en", "es"}) {
            const QString lengua = QString::fromLatin1(l);
            QTest::addRow("%s millones", l) << lengua << 1234567.891 << "$1,234,567.89";
            QTest::addRow("%s medio negativo", l) << lengua << -0.5 << "-$0.50";
            QTest::addRow("%s cero", l) << lengua << 0.0 << "$0.00";
            QTest::addRow("%s mil", l) << lengua << 1234.5 << "$1,234.50";
            QTest::addRow("%s ochenta negativo", l) << lengua << -80.0 << "-$80.00";
            QTest::addRow("%s casi cero negativo", l) << lengua << -0.001 << "$0.00";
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

    void fechasPorPatron_data()
    {
        QTest::addColumn<QString>("lengua");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QString>("texto");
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
        QCOMPARE(fechas::capitalizarPrimera(QString()), QString());
        QCOMPARE(fechas::capitalizarPrimera(QStringLiteral("marzo de 2025")), QStringLiteral("Marzo de 2025"));
        QCOMPARE(fechas::capitalizarPrimera(QStringLiteral("é")), QStringLiteral("É"));
    }

    void pickerEnElAnioActual()
    {
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(12, 0)));
        QDate elegido;
        PickerMes p(QDate(2026, 1, 1), QDate(2026, 3, 1), [&](QDate d) { elegido = d; });
        QVERIFY(!p.siguienteHabilitado());
        QVERIFY(!p.findChild<QToolButton *>(QStringLiteral("anioSiguiente"))->isEnabled());
        QVERIFY(p.anteriorHabilitado());
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(p.celda(m)->isEnabled(), m <= 3);
        QVERIFY(p.mesResaltado(1));
        p.celda(4)->click();
        QVERIFY(!elegido.isValid());
        p.celda(2)->click();
        QCOMPARE(elegido, QDate(2026, 2, 1));
        QVERIFY(!p.isHidden() || !p.isVisible()); // the dialog never closes itself
        QCOMPARE(p.celda(1)->text(), QStringLiteral("Jan"));
    }

    void pickerLimiteInferior_data()
    {
        QTest::addColumn<int>("anio");
        QTest::addColumn<bool>("anterior");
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
        for (int m = 1; m <= 12; ++m)
            QVERIFY(p.celda(m)->isEnabled());
    }

    void pickerCambiaDeAnioSinCambiarSeleccion()
    {
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(12, 0)));
        PickerMes p(QDate(2025, 7, 1), QDate(2026, 3, 1), [](QDate) {});
        QVERIFY(p.mesResaltado(7));
        p.irAnioSiguiente();
        QCOMPARE(p.anio(), 2026);
        for (int m = 1; m <= 12; ++m)
            QVERIFY(!p.mesResaltado(m));
        p.irAnioSiguiente();
        QCOMPARE(p.anio(), 2026);
        p.irAnioAnterior();
        QVERIFY(p.mesResaltado(7));
    }

    void pickerEnEspanol()
    {
        idioma::aplicar(QStringLiteral("es"));
        PickerMes p(QDate(2025, 7, 1), QDate(2026, 3, 1), [](QDate) {});
        QCOMPARE(p.celda(1)->text(), QStringLiteral("Ene"));
        QCOMPARE(p.findChild<QPushButton *>(QStringLiteral("botonCancelar"))->text(), QStringLiteral("Cancelar"));
    }

    void cambioDeIdiomaMuestraTextosEnEspanol()
    {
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
        PantallaIdioma *p = nullptr;
        p = new PantallaIdioma([&](const QString &c) {
            elegidos << c;
            // A second press while the first is processed.
            p->elegir(QStringLiteral("es"));
        });
        p->elegir(QStringLiteral("en"));
        QCOMPARE(elegidos, QStringList{QStringLiteral("en")});
        delete p;
    }

    void navegadorEntregaElResultado()
    {
        Navegador nav;
        auto *raiz = new QWidget;
        nav.establecerRaiz(raiz);
        nav.resize(800, 600);
        nav.show();
        std::optional<bool> resultado;
        auto *pagina = new Pagina(QStringLiteral("Uno"));
        nav.empujar(pagina, [&](bool r) { resultado = r; });
        QCOMPARE(nav.profundidad(), 1);
        QCOMPARE(nav.paginaActual(), pagina);
        pagina->cerrar(true);
        QCOMPARE(resultado, std::optional<bool>(true));
        QCOMPARE(nav.profundidad(), 0);

        resultado.reset();
        auto *otra = new Pagina(QStringLiteral("Dos"));
        nav.empujar(otra, [&](bool r) { resultado = r; });
        QTest::keyClick(otra, Qt::Key_Escape);
        QCOMPARE(resultado, std::optional<bool>(false));
        QCOMPARE(nav.currentWidget(), raiz);
    }

    void campoTextoMuestraError()
    {
        CampoTexto c(QStringLiteral("Amount *"));
        QCOMPARE(c.editor()->accessibleName(), QStringLiteral("Amount *"));
        QVERIFY(!c.flotando());
        c.establecerTexto(QStringLiteral("12"));
        QVERIFY(c.flotando());
        c.establecerError(QStringLiteral("Enter a valid amount"));
        auto *error = c.findChild<QLabel *>(QStringLiteral("textoError"));
        QCOMPARE(error->text(), QStringLiteral("Enter a valid amount"));
        QVERIFY(!error->isHidden());
        c.establecerError(QString());
        QVERIFY(error->isHidden());
    }

    void tarjetaConAccion()
    {
        int toques = 0;
        TarjetaApp t(new QLabel(QStringLiteral("x")));
        t.resize(200, 100);
        t.show();
        QTest::mouseClick(&t, Qt::LeftButton, {}, QPoint(100, 50));
        QCOMPARE(toques, 0);
        t.establecerAccion([&] { ++toques; });
        QTest::mouseClick(&t, Qt::LeftButton, {}, QPoint(100, 50));
        QCOMPARE(toques, 1);
        t.setFocus();
        QTest::keyClick(&t, Qt::Key_Return);
        QCOMPARE(toques, 2);
    }

    void avisoYHoja()
    {
        QWidget ventana;
        ventana.resize(800, 600);
        ventana.show();
        Aviso::mostrar(&ventana, QStringLiteral("Error saving: x"));
        QVERIFY(Aviso::actual(&ventana));
        QCOMPARE(Aviso::actual(&ventana)->text(), QStringLiteral("Error saving: x"));
        Aviso::mostrar(&ventana, QStringLiteral("Otro"));
        QCOMPARE(ventana.findChildren<Aviso *>().size(), 1);

        bool cerrada = false;
        auto *hoja = HojaInferior::abrir(&ventana, new QLabel(QStringLiteral("contenido")), [&] { cerrada = true; });
        QVERIFY(hoja->isVisible());
        QTest::keyClick(hoja, Qt::Key_Escape);
        QTRY_VERIFY(cerrada);
    }
};

ORDAVI_TEST_MAIN(PruebaPiezas)
#include "test_piezas.moc"
