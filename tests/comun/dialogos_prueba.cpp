#include "app/tabla_destinos.h"
#include "comun/entorno_prueba.h"
#include "ui/navegacion/dialogos.h"

#include <QtTest>

// Built into every screen test: a dialog that opens with no answer waiting
// fails the test at once instead of waiting for a person, and answers one
// test gave and never used do not reach the next test's dialogs.
namespace {

[[maybe_unused]] const bool kInstalado = [] {
    dialogos::alFaltarRespuesta([](QDialog &d) {
        const QByteArray texto =
            QStringLiteral("a dialog opened with no answer waiting: %1 \"%2\"").arg(d.objectName(), d.windowTitle()).toUtf8();
        QTest::qFail(texto.constData(), __FILE__, __LINE__);
    });
    // A test that stopped at a failure before its dialog came leaves its
    // answer behind; the failure is already reported.
    EntornoPrueba::alReiniciar([] { dialogos::olvidarRespuestas(); });
    // Screens open one another through the application's wiring table.
    instalarDestinos();
    return true;
}();

} // namespace
