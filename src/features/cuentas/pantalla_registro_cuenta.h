#pragma once

#include "features/cuentas/modelo_registro.h"
#include "ui/navegacion/pagina.h"

#include <QDate>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>

class SuscripcionLibro;

// One account's register: every movement of the account, transfers both ways
// included, newest first with the balance after each, down to the opening
// balance; and the balance at the end of a chosen day. Activating a row edits
// its transaction.
class PantallaRegistroCuenta : public Pagina {
    Q_OBJECT
public:
    // `nombre` is what the opener shows, for the title before the load.
    explicit PantallaRegistroCuenta(qint64 cuentaId, const QString &nombre = QString(), QWidget *padre = nullptr);

    qint64 cuentaId() const { return _cuentaId; }
    ModeloRegistro *modelo() const { return _modelo; }
    QListView *lista() const { return _lista; }

    QDate fechaSaldo() const { return _fechaSaldo; }
    // Shows the balance at the end of the day.
    void elegirFechaSaldo(const QDate &dia);
    // The date picker, then the balance of the day picked.
    void abrirSelectorFecha();
    // The transaction form for a row; the register reloads after a save.
    void abrirFila(int fila);

private:
    void _cargar();
    void _mostrar(const RegistroCuenta &registro);
    void _pintarSaldoEnFecha();

    const qint64 _cuentaId;
    QDate _fechaSaldo;
    QPointer<ModeloRegistro> _modelo;
    QPointer<QListView> _lista;
    QPointer<QPushButton> _botonFecha;
    QPointer<QLabel> _saldoEnFecha;
    SuscripcionLibro *_suscripcion = nullptr;
};
