/*
 * Checks the terms and privacy screen in its two modes. Built with only a callback, it is in
 * accept mode: a checkbox gates both the accept button and Enter, and accepting stores the choice
 * in PreferenciasTerminos and runs the callback. Built with a second true argument, it is
 * read-only: there is no checkbox or accept button, only a back arrow that emits cerrada(false).
 * Widgets are found by object name, so renaming one on the screen breaks these tests. Tests that
 * switch language restore English, because the other tests compare exact English strings.
 */
#include "comun/entorno_prueba.h"
#include "comun/textos_plataforma.h"
#include "features/legal/pantalla_terminos.h"
#include "preferencias/idioma.h"
#include "preferencias/preferencias_terminos.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QToolButton>

class PruebaPantallaTerminos : public QObject {
    Q_OBJECT

private slots:
    // Qt runs init before every test function, so an acceptance stored by one test cannot make a
    // later check of estaAceptado fail.
    void init() { EntornoPrueba::reiniciar(); }

    // The terms say what is true on this desktop: no sync, no other platform's
    // cloud or account.
    void hablaDeEstaPlataforma_data()
    {
        // Each row runs hablaDeEstaPlataforma once in that language; sinSync is a phrase the terms
        // must contain in that language.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("sinSync");
        QTest::newRow("en") << "en" << "does not sync";
        QTest::newRow("es") << "es" << "no sincroniza";
    }

    void hablaDeEstaPlataforma()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, sinSync);
        idioma::aplicar(codigo);
        // The guard switches back to English even when a QCOMPARE fails and returns early, so the
        // language cannot leak into the tests that follow.
        const auto volver = qScopeGuard([] { idioma::aplicar(QStringLiteral("en")); });
        // The empty callback with true builds the read-only mode, which holds the same terms text
        // as accept mode.
        PantallaTerminos p({}, true);
        QStringList textos;
        // findChildren also returns hidden labels, so this checks every text the screen holds; the
        // next check covers only what is visible.
        for (QLabel *l : p.findChildren<QLabel *>())
            textos << l->text();
        const QString todo = textos.join(QLatin1Char('\n'));
        // ajenoEn returns an empty string when it finds nothing foreign, so any non-empty result
        // fails here and shows what was found.
        QCOMPARE(textos_plataforma::ajenoEn(todo), QString());
        QCOMPARE(textos_plataforma::ajenoEn(textos_plataforma::visibles(&p)), QString());
        QVERIFY2(todo.contains(sinSync), qPrintable(todo));
    }

    void aceptarSoloConLaCasillaMarcada()
    {
        int llamadas = 0;
        // A single argument builds accept mode; the lambda counts how many times acceptance
        // reaches the caller.
        PantallaTerminos p([&] { ++llamadas; });
        auto *casilla = p.findChild<QCheckBox *>(QStringLiteral("casillaAceptar"));
        auto *boton = p.findChild<QPushButton *>(QStringLiteral("botonAceptar"));
        QVERIFY(casilla && boton);
        QCOMPARE(casilla->text(), QStringLiteral("I have read and agree to these terms and privacy notice"));
        QCOMPARE(boton->text(), QStringLiteral("I agree and continue"));
        QVERIFY(!casilla->isChecked());
        QVERIFY(!boton->isEnabled());

        // A click on the disabled button does nothing.
        boton->click();
        QCOMPARE(llamadas, 0);

        casilla->click();
        QVERIFY(boton->isEnabled());
        // Unticking disables the button again, and ticking alone must not store acceptance; only
        // the button press does.
        casilla->click();
        QVERIFY(!boton->isEnabled());
        QVERIFY(!PreferenciasTerminos().estaAceptado());

        casilla->click();
        boton->click();
        QCOMPARE(llamadas, 1);
        QVERIFY(PreferenciasTerminos().estaAceptado());
    }

    void enterAceptaUnaVezMarcada()
    {
        int llamadas = 0;
        PantallaTerminos p([&] { ++llamadas; });
        // The widget is shown so the key events reach a visible window.
        p.show();
        // Before the box is ticked, Return neither calls back nor stores anything; after ticking,
        // the same key accepts once.
        QTest::keyClick(&p, Qt::Key_Return);
        QCOMPARE(llamadas, 0);
        QVERIFY(!PreferenciasTerminos().estaAceptado());
        p.findChild<QCheckBox *>(QStringLiteral("casillaAceptar"))->click();
        QTest::keyClick(&p, Qt::Key_Return);
        QCOMPARE(llamadas, 1);
        QVERIFY(PreferenciasTerminos().estaAceptado());
    }

    void modoAceptacionSinFlechaDeVuelta()
    {
        // A null callback still gives accept mode, and in that mode there is no back arrow, so the
        // screen can only be left by accepting.
        PantallaTerminos p(nullptr);
        QCOMPARE(p.findChild<QLabel *>(QStringLiteral("tituloPagina"))->text(), QStringLiteral("Terms and Privacy"));
        QVERIFY(!p.findChild<QToolButton *>(QStringLiteral("botonVolver")));
    }

    void soloLecturaSinCasillaNiBoton()
    {
        PantallaTerminos p({}, true);
        QVERIFY(p.soloLectura());
        QVERIFY(!p.findChild<QCheckBox *>());
        QVERIFY(!p.findChild<QPushButton *>(QStringLiteral("botonAceptar")));
        auto *volver = p.findChild<QToolButton *>(QStringLiteral("botonVolver"));
        QVERIFY(volver);
        // The back arrow closes the page with false, meaning nothing was accepted.
        QSignalSpy cerrada(&p, &Pagina::cerrada);
        volver->click();
        QCOMPARE(cerrada.count(), 1);
        QCOMPARE(cerrada.first().first().toBool(), false);
        // Enter accepts nothing here.
        QTest::keyClick(&p, Qt::Key_Return);
        QVERIFY(!PreferenciasTerminos().estaAceptado());
    }

    void seccionesEnOrden()
    {
        PantallaTerminos p({}, true);
        QCOMPARE(p.findChild<QLabel *>(QStringLiteral("encabezadoTerminos"))->text(), QStringLiteral("App use, local data, and disclaimer"));
        // The version line is pinned exactly, so any change to it on the screen must be matched
        // here.
        QCOMPARE(p.findChild<QLabel *>(QStringLiteral("versionTerminos"))->text(), QStringLiteral("Brenvik Software — Sprint 6 — 2026-07-05"));
        const QStringList titulos{
            QStringLiteral("Local data and no owned servers"), QStringLiteral("No cloud sync"),
            QStringLiteral("Backups, exports, and recovery"),  QStringLiteral("Organization tool, not advice"),
            QStringLiteral("Tax estimates"),                   QStringLiteral("Limitation of liability"),
        };
        // Sections are named seccion1 to seccion6; for i = 0 the test looks for seccion1, expects
        // number label "1." and the first title.
        for (int i = 0; i < titulos.size(); ++i) {
            auto *seccion = p.findChild<QWidget *>(QStringLiteral("seccion%1").arg(i + 1));
            QVERIFY2(seccion, qPrintable(titulos[i]));
            QCOMPARE(seccion->findChild<QLabel *>(QStringLiteral("numeroSeccion"))->text(), QStringLiteral("%1.").arg(i + 1));
            QCOMPARE(seccion->findChild<QLabel *>(QStringLiteral("tituloSeccion"))->text(), titulos[i]);
        }
        // No seventh section may exist, so adding one means extending this list.
        QVERIFY(!p.findChild<QWidget *>(QStringLiteral("seccion7")));
        auto *texto = p.findChild<QWidget *>(QStringLiteral("seccion6"))->findChild<QLabel *>(QStringLiteral("textoSeccion"));
        // The liability paragraph is checked through accessibleName, the text a screen reader
        // announces, not through the label's visible text.
        QCOMPARE(texto->accessibleName(),
                 QStringLiteral("You use the app at your own risk. Brenvik Software is not liable for economic losses, tax penalties, "
                                "fines, data loss, file corruption, or decisions made based on information shown by the app, except "
                                "where applicable law says otherwise."));
    }
};

ORDAVI_TEST_MAIN(PruebaPantallaTerminos)
#include "test_pantalla_terminos.moc"
