#pragma once

// A small business ledger and the helpers the tax screens' tests share.

#include "comun/plataforma_falsa.h"
#include "database/base_datos.h"
#include "database/modelos/ambito.h"
#include "database/modelos/categoria.h"
#include "database/modelos/cuenta.h"
#include "database/modelos/registro_millas.h"
#include "database/modelos/transaccion.h"
#include "database/repositorios/registro_millas_repositorio.h"
#include "database/sql.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/pagina.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>
#include <optional>

namespace libro_fiscal {

inline SQLite::Database &db() { return BaseDatos::instancia().db(); }

inline const QString kCreado = QStringLiteral("2024-01-01T00:00:00.000");

inline qint64 ambito(const QString &nombre, const QString &tipo = QStringLiteral("negocio"), qint64 orden = 10, bool activo = true)
{
    Ambito a;
    a.nombre = nombre;
    a.tipo = tipo;
    a.activo = activo;
    a.orden = orden;
    a.creadoEn = kCreado;
    return sql::insertar(db(), QStringLiteral("ambitos"), a.toMap());
}

inline qint64 categoria(qint64 ambitoId, const QString &nombre, std::optional<QString> linea, const QString &tipo = QStringLiteral("gasto"))
{
    Categoria c;
    c.ambitoId = ambitoId;
    c.nombre = nombre;
    c.tipo = tipo;
    c.activa = true;
    c.scheduleCLinea = std::move(linea);
    c.creadoEn = kCreado;
    return sql::insertar(db(), QStringLiteral("categorias"), c.toMap());
}

inline qint64 cuenta()
{
    const auto existente = sql::consultarUna(db(), QStringLiteral("SELECT id FROM cuentas WHERE nombre = 'Business checking'"));
    if (existente)
        return campo::entero(*existente, "id");
    Cuenta c;
    c.nombre = QStringLiteral("Business checking");
    c.tipo = QStringLiteral("banco");
    c.moneda = QStringLiteral("USD");
    c.activa = true;
    c.creadoEn = kCreado;
    return sql::insertar(db(), QStringLiteral("cuentas"), c.toMap());
}

inline qint64 movimiento(qint64 ambitoId, const QString &fecha, const QString &tipo, double monto,
                         std::optional<qint64> categoriaId = std::nullopt)
{
    Transaccion t;
    t.fecha = fecha;
    t.descripcion = QStringLiteral("Movimiento");
    t.monto = monto;
    t.tipo = tipo;
    t.cuentaId = cuenta();
    t.categoriaId = categoriaId;
    t.ambitoId = ambitoId;
    t.creadoEn = kCreado;
    if (tipo == QLatin1String("transferencia")) {
        Cuenta otra;
        otra.nombre = QStringLiteral("Savings");
        otra.tipo = QStringLiteral("banco");
        otra.moneda = QStringLiteral("USD");
        otra.activa = true;
        otra.creadoEn = kCreado;
        t.cuentaDestinoId = sql::insertar(db(), QStringLiteral("cuentas"), otra.toMap());
    }
    return sql::insertar(db(), QStringLiteral("transacciones"), t.toMap());
}

inline qint64 viaje(qint64 ambitoId, const QString &fecha, double millas, const QString &descripcion = QStringLiteral("Client visit"),
                    std::optional<QString> origen = std::nullopt, std::optional<QString> destino = std::nullopt)
{
    RegistroMillas r;
    r.ambitoId = ambitoId;
    r.fecha = fecha;
    r.descripcion = descripcion;
    r.origen = std::move(origen);
    r.destino = std::move(destino);
    r.millas = millas;
    r.creadoEn = kCreado;
    return RegistroMillasRepositorio().crear(r);
}

inline qint64 contar(const QString &tabla)
{
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(sql::comillas(tabla))).toLongLong();
}

// The example business of the tax pages: income 1,000, office 300,
// unclassified 100 and 1,000 miles in 2024.
struct Ejemplo {
    qint64 negocio = 0;
    qint64 oficina = 0;
};

inline Ejemplo ejemplo2024(const QString &nombre = QStringLiteral("Design Studio"))
{
    Ejemplo e;
    e.negocio = ambito(nombre);
    e.oficina = categoria(e.negocio, QStringLiteral("Office"), QStringLiteral("officeExpense"));
    movimiento(e.negocio, QStringLiteral("2024-03-10"), QStringLiteral("ingreso"), 1000);
    movimiento(e.negocio, QStringLiteral("2024-04-02"), QStringLiteral("gasto"), 300, e.oficina);
    movimiento(e.negocio, QStringLiteral("2024-04-03"), QStringLiteral("gasto"), 100);
    viaje(e.negocio, QStringLiteral("2024-06-01"), 1000);
    return e;
}

// A CSV text as rows of fields: quoted fields, doubled quotes, commas and
// line breaks inside quotes.
inline QList<QStringList> leerCsv(const QString &texto)
{
    QList<QStringList> filas;
    QStringList fila;
    QString campoActual;
    bool comillas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (comillas) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < texto.size() && texto[i + 1] == QLatin1Char('"')) {
                    campoActual += c;
                    ++i;
                } else {
                    comillas = false;
                }
            } else {
                campoActual += c;
            }
        } else if (c == QLatin1Char('"')) {
            comillas = true;
        } else if (c == QLatin1Char(',')) {
            fila << campoActual;
            campoActual.clear();
        } else if (c == QLatin1Char('\n')) {
            fila << campoActual;
            filas << fila;
            fila.clear();
            campoActual.clear();
        } else {
            campoActual += c;
        }
    }
    if (!campoActual.isEmpty() || !fila.isEmpty())
        filas << (fila << campoActual);
    return filas;
}

// The pages of a PDF as text (pdftotext), or none when the extractor is
// missing.
inline std::optional<QStringList> paginasPdf(const QByteArray &pdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return std::nullopt;
    QProcess proceso;
    proceso.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                QStringLiteral("-"), QStringLiteral("-")});
    proceso.write(pdf);
    proceso.closeWriteChannel();
    if (!proceso.waitForFinished(60000) || proceso.exitCode() != 0)
        return QStringList{QStringLiteral("<pdftotext failed>")};
    QStringList paginas = QString::fromUtf8(proceso.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

// The transient message shown in the window now, or empty.
inline QString aviso(QWidget *w)
{
    Aviso *a = Aviso::actual(w);
    return a ? a->text() : QString();
}

inline QWidget *dialogoModal() { return QApplication::activeModalWidget(); }

// Runs `accion` on the next modal dialog once it is up.
inline void alAbrirseDialogo(std::function<void(QWidget *)> accion)
{
    auto *intentos = new int(0);
    auto *t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, accion, intentos] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal || ++*intentos > 250) {
            t->stop();
            t->deleteLater();
            delete intentos;
            if (modal)
                accion(modal);
        }
    });
    t->start();
}

// Presses a button of the next modal dialog once it is up.
inline void responderDialogo(const QString &boton)
{
    alAbrirseDialogo([boton](QWidget *modal) {
        if (auto *b = modal->findChild<QAbstractButton *>(boton))
            b->click();
    });
}

// A window with a navigator, the screen pushed on it like the dashboard does.
struct Ventana {
    Navegador nav;
    bool cerrada = false;
    bool resultado = false;

    explicit Ventana(Pagina *pagina)
    {
        nav.resize(1000, 800);
        nav.establecerRaiz(new QWidget);
        nav.empujar(pagina, [this](bool r) {
            cerrada = true;
            resultado = r;
        });
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
    }
    Pagina *actual() const { return nav.paginaActual(); }
};

// The shown child of that name: content a screen replaced lingers hidden
// until it is deleted, and is not what the user sees.
template <typename T = QWidget>
T *hijo(QWidget *w, const QString &nombre)
{
    for (T *h : w->findChildren<T *>(nombre))
        if (h->isVisibleTo(w))
            return h;
    return nullptr;
}

// The visible texts of the labels of that name, in layout order.
inline QStringList textos(QWidget *w, const QString &nombre)
{
    QStringList r;
    for (QLabel *l : w->findChildren<QLabel *>(nombre))
        if (l->isVisibleTo(w))
            r << l->text();
    return r;
}

} // namespace libro_fiscal
