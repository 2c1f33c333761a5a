/*
 * Registers four account-register scenes, each building a PantallaRegistroCuenta for demo account
 * 1 or 2. Two of them then pick a balance date or shrink the window to 400×600.
 */
#include "features/cuentas/pantalla_registro_cuenta.h"
#include "galeria.h"

#include <QDate>

namespace {

// The demo's accounts: 1 is Checking, 2 is Wallet, which receives a transfer.
QWidget *registro(qint64 cuentaId)
{
    return new PantallaRegistroCuenta(cuentaId);
}

} // namespace

// The gallery calls this through the stored function pointer only when RegistroEscenas::todas
// gathers every scene.
static QList<Escena> escenasRegistro()
{
    return {
        {QStringLiteral("registro_cuenta"), [] { return registro(1); }},
        {QStringLiteral("registro_cuenta_transferencia_entrante"), [] { return registro(2); }},
        {QStringLiteral("registro_cuenta_saldo_en_fecha"), [] { return registro(1); },
         [](QWidget *w) { static_cast<PantallaRegistroCuenta *>(w)->elegirFechaSaldo(QDate(2026, 2, 28)); }},
        {QStringLiteral("registro_cuenta_estrecha"), [] { return registro(1); }, [](QWidget *w) { w->resize(400, 600); }},
    };
}

static RegistroEscenas registroEscenas(&escenasRegistro);
