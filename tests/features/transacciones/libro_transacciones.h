#pragma once

// A small ledger and the helpers the transaction screens' tests share.

#include "comun/plataforma_falsa.h"
#include "database/base_datos.h"
#include "database/modelos/cuenta.h"
#include "database/modelos/transaccion.h"
#include "database/sql.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/pagina.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QtTest>

namespace libro {

inline SQLite::Database &db() { return BaseDatos::instancia().db(); }

// The seeded space and categories of a new ledger.
constexpr qint64 kPersonal = 1;
constexpr qint64 kSalario = 1;
constexpr qint64 kOtrosIngresos = 2;
constexpr qint64 kComida = 3;
constexpr qint64 kTransporte = 4;

inline qint64 cuenta(const QString &nombre, bool activa = true)
{
    Cuenta c;
    c.nombre = nombre;
    c.tipo = QStringLiteral("banco");
    c.moneda = QStringLiteral("USD");
    c.activa = activa;
    c.creadoEn = QStringLiteral("2025-01-01T00:00:00.000");
    return sql::insertar(db(), QStringLiteral("cuentas"), c.toMap());
}

inline Transaccion nueva(const QString &fecha, const QString &descripcion, double monto, const QString &tipo, qint64 cuentaId,
                         std::optional<qint64> categoriaId = std::nullopt, std::optional<qint64> destino = std::nullopt)
{
    Transaccion t;
    t.fecha = fecha;
    t.descripcion = descripcion;
    t.monto = monto;
    t.tipo = tipo;
    t.cuentaId = cuentaId;
    t.categoriaId = categoriaId;
    t.cuentaDestinoId = destino;
    t.ambitoId = kPersonal;
    t.creadoEn = QStringLiteral("2025-01-02T08:00:00.000");
    return t;
}

inline qint64 guardar(const Transaccion &t)
{
    return sql::insertar(db(), QStringLiteral("transacciones"), t.toMap());
}

inline Transaccion leer(qint64 id)
{
    return Transaccion::fromMap(*sql::consultarUna(db(), QStringLiteral("SELECT * FROM transacciones WHERE id = ?"), {id}));
}

inline qint64 contar(const QString &tabla)
{
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(sql::comillas(tabla))).toLongLong();
}

// A file the user picks, outside the documents folder.
inline QString archivoElegido(const QString &nombre, const QByteArray &contenido, const QString &carpeta = QStringLiteral("elegidos"))
{
    const QString dir = QDir::homePath() + QLatin1Char('/') + carpeta;
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + nombre);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write the picked file");
    f.write(contenido);
    return f.fileName();
}

// A small real picture.
inline QString imagenElegida(const QString &nombre)
{
    QImage imagen(40, 30, QImage::Format_RGB32);
    imagen.fill(Qt::darkGreen);
    const QString dir = QDir::homePath() + QStringLiteral("/elegidos");
    QDir().mkpath(dir);
    const QString ruta = dir + QLatin1Char('/') + nombre;
    imagen.save(ruta);
    return ruta;
}

// The transient message shown in the window now, or empty.
inline QString aviso(QWidget *w)
{
    Aviso *a = Aviso::actual(w);
    return a ? a->text() : QString();
}

// Presses a button of the next modal dialog once it is up.
inline void responderDialogo(const QString &boton)
{
    auto *intentos = new int(0);
    auto *t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, boton, intentos] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *b = modal ? modal->findChild<QAbstractButton *>(boton) : nullptr;
        if (b || ++*intentos > 250) {
            t->stop();
            t->deleteLater();
            delete intentos;
            if (b)
                b->click();
        }
    });
    t->start();
}

// The modal dialog up now (for tests that look before answering).
inline QWidget *dialogoModal() { return QApplication::activeModalWidget(); }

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

template <typename T = QAbstractButton>
T *hijo(QWidget *w, const QString &nombre)
{
    return w->window()->findChild<T *>(nombre);
}

} // namespace libro
