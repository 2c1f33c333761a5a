#include "importacion/servicio_importacion.h"

#include "database/base_datos.h"
#include "database/sql.h"
#include "database/sync_esquema.h"
#include "importacion/historial_categorias.h"
#include "utilidades/fechas.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

QString texto(const SQLite::Column &c)
{
    return QString::fromUtf8(static_cast<const char *>(c.getBlob()), c.getBytes());
}

// What a movement says, for its digest and for counting its repeats.
QString firma(const MovimientoExtracto &m)
{
    return fechas::textoFecha(m.fecha) + QLatin1Char('|') + QString::number(m.monto, 'f', 2) + QLatin1Char('|') + m.descripcion;
}

bool mismoImporte(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

// Rows of the account that an imported movement may repeat: money out of
// the account for an expense, money into it for income. Rows typed by hand,
// and rows imported from another file (the bank's CSV after its OFX), whose
// external ids cannot match.
struct Manual {
    QDate fecha;
    double monto = 0;
    bool entrada = false;
    bool usada = false;
    QString idExterno; // empty when typed by hand
    QString descripcion;
};

QList<Manual> movimientosManuales(SQLite::Database &db, qint64 cuentaId, const QDate &desde, const QDate &hasta)
{
    SQLite::Statement st(db,
                         "SELECT substr(fecha, 1, 10), monto,"
                         " (tipo = 'ingreso' AND cuenta_id = ?1) OR (tipo = 'transferencia' AND cuenta_destino_id = ?1),"
                         " id_externo, descripcion"
                         " FROM transacciones WHERE fecha >= ?2 AND fecha <= ?3"
                         " AND (cuenta_id = ?1 OR (tipo = 'transferencia' AND cuenta_destino_id = ?1))"
                         " ORDER BY fecha, id");
    st.bind(1, static_cast<int64_t>(cuentaId));
    st.bind(2, fechas::textoFecha(desde).toStdString());
    st.bind(3, fechas::textoFecha(hasta).toStdString() + "~");
    QList<Manual> r;
    while (st.executeStep())
        r.append({fechas::desdeTexto(texto(st.getColumn(0))), st.getColumn(1).getDouble(), st.getColumn(2).getInt() != 0, false,
                  texto(st.getColumn(3)), texto(st.getColumn(4))});
    return r;
}

// One bank's formats word a payee differently ("STARBUCKS 1234 NEW YORK",
// "Starbucks"): alike when a word of three letters or more is shared.
bool descripcionesParecidas(const QString &a, const QString &b)
{
    const QStringList de = ServicioImportacion::limpiarDescripcion(a).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList en = ServicioImportacion::limpiarDescripcion(b).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::any_of(de.cbegin(), de.cend(), [&](const QString &p) { return p.size() >= 3 && en.contains(p); });
}

// The space's category most used for each cleaned description, by kind.
QSet<QString> idsExternosGuardados(SQLite::Database &db)
{
    SQLite::Statement st(db, "SELECT id_externo FROM transacciones WHERE id_externo IS NOT NULL");
    QSet<QString> r;
    while (st.executeStep())
        r.insert(texto(st.getColumn(0)));
    return r;
}

} // namespace

ServicioImportacion::ServicioImportacion() : _db(BaseDatos::instancia().db()) {}

QString FilaImportacion::tipo() const
{
    return esIngreso() ? QStringLiteral("ingreso") : QStringLiteral("gasto");
}

QString ServicioImportacion::limpiarDescripcion(const QString &descripcion)
{
    // Words with a digit are card numbers, references and store numbers.
    static const QRegularExpression separador(QStringLiteral("[^\\p{L}\\p{N}]+"));
    static const QRegularExpression digito(QStringLiteral("\\p{N}"));
    // Bank files often drop accents ("CAFE" for "Café"): compared without them.
    static const QRegularExpression marca(QStringLiteral("\\p{Mn}+"));
    const QString sinAcentos = descripcion.toCaseFolded().normalized(QString::NormalizationForm_D).remove(marca);
    QStringList palabras;
    for (const QString &p : sinAcentos.split(separador, Qt::SkipEmptyParts))
        if (!p.contains(digito))
            palabras << p;
    return palabras.join(QLatin1Char(' '));
}

QString ServicioImportacion::idExterno(const QString &formato, qint64 cuentaId, const MovimientoExtracto &m, int ocurrencia)
{
    // Bank ids are unique only within one bank's account, and the index is
    // over the whole ledger: the account keeps two banks' ids apart.
    const QString prefijo = formato + QLatin1Char(':') + QString::number(cuentaId) + QLatin1Char(':');
    if (!m.idBanco.isEmpty())
        return prefijo + m.idBanco;
    const QString contenido = firma(m) + QLatin1Char('|') + QString::number(ocurrencia);
    return prefijo + QString::fromLatin1(QCryptographicHash::hash(contenido.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QList<FilaImportacion> ServicioImportacion::prepararVistaPrevia(const Extracto &extracto, qint64 cuentaId,
                                                                std::optional<qint64> ambitoId) const
{
    QList<FilaImportacion> filas;
    filas.reserve(extracto.movimientos.size());
    if (extracto.movimientos.isEmpty())
        return filas;

    const QSet<QString> guardados = idsExternosGuardados(_db);
    const QHash<QString, qint64> categorias = ambitoId ? historial_categorias::porDescripcion(_db, *ambitoId) : QHash<QString, qint64>();
    QDate primera = extracto.movimientos.first().fecha, ultima = primera;
    for (const MovimientoExtracto &m : extracto.movimientos) {
        primera = std::min(primera, m.fecha);
        ultima = std::max(ultima, m.fecha);
    }
    QList<Manual> manuales = movimientosManuales(_db, cuentaId, primera.addDays(-kDiasDuplicado), ultima.addDays(kDiasDuplicado));

    QHash<QString, int> ocurrencias;
    QSet<QString> vistos;
    for (const MovimientoExtracto &m : extracto.movimientos) {
        FilaImportacion f;
        f.movimiento = m;
        f.idExterno = idExterno(extracto.formato, cuentaId, m, ocurrencias[firma(m)]++);
        if (guardados.contains(f.idExterno) || vistos.contains(f.idExterno))
            f.estado = EstadoFilaImportacion::yaImportada;
        vistos.insert(f.idExterno);
        // The stored row this one is cannot stand for another of the file.
        if (f.estado == EstadoFilaImportacion::yaImportada)
            for (Manual &h : manuales)
                if (!h.usada && h.idExterno == f.idExterno) {
                    h.usada = true;
                    break;
                }
        const auto propuesta = categorias.constFind(historial_categorias::clave(f.tipo(), m.descripcion));
        if (propuesta != categorias.cend())
            f.categoriaId = propuesta.value();
        filas.append(f);
    }

    // Each hand-entered row matches one movement at most, the closest pairs
    // first, so a second identical payment is not hidden behind the first.
    struct Par {
        qint64 dias;
        int fila, manual;
    };
    QHash<qint64, QList<int>> porCentimos;
    for (int j = 0; j < manuales.size(); ++j)
        porCentimos[std::llround(manuales.at(j).monto * 100)].append(j);
    QList<Par> pares;
    for (int i = 0; i < filas.size(); ++i) {
        const FilaImportacion &f = filas.at(i);
        if (f.estado != EstadoFilaImportacion::nueva)
            continue;
        for (const int j : porCentimos.value(std::llround(std::abs(f.movimiento.monto) * 100))) {
            const Manual &h = manuales.at(j);
            const qint64 dias = std::abs(h.fecha.daysTo(f.movimiento.fecha));
            if (h.usada || h.entrada != f.esIngreso() || !mismoImporte(h.monto, std::abs(f.movimiento.monto)))
                continue;
            const bool cerca = h.idExterno.isEmpty()
                                   ? dias <= kDiasDuplicado
                                   : dias <= kDiasDuplicadoImportado && descripcionesParecidas(h.descripcion, f.movimiento.descripcion);
            if (cerca)
                pares.append({dias, i, j});
        }
    }
    std::stable_sort(pares.begin(), pares.end(), [](const Par &a, const Par &b) { return a.dias < b.dias; });
    for (const Par &p : std::as_const(pares)) {
        FilaImportacion &f = filas[p.fila];
        if (manuales.at(p.manual).usada || f.estado != EstadoFilaImportacion::nueva)
            continue;
        manuales[p.manual].usada = true;
        f.estado = EstadoFilaImportacion::posibleDuplicado;
    }
    // A zero amount moves no money: shown, never ticked.
    for (FilaImportacion &f : filas)
        f.marcada = f.estado == EstadoFilaImportacion::nueva && !mismoImporte(f.movimiento.monto, 0);
    return filas;
}

ResultadoImportacion ServicioImportacion::importar(const QList<FilaImportacion> &filas, qint64 cuentaId,
                                                   std::optional<qint64> ambitoId, const Extracto &extracto) const
{
    ResultadoImportacion r;
    const QString ahora = fechas::ahoraIso();
    sql::enTransaccion(_db, [&] {
        // A category's own space wins, so a row never sits in one space
        // under another space's category.
        QHash<qint64, qint64> espacioDeCategoria;
        {
            SQLite::Statement st(_db, "SELECT id, ambito_id FROM categorias");
            while (st.executeStep())
                espacioDeCategoria.insert(st.getColumn(0).getInt64(), st.getColumn(1).getInt64());
        }
        SQLite::Statement insertar(_db,
                                   "INSERT OR IGNORE INTO transacciones (fecha, descripcion, monto, tipo, cuenta_id, categoria_id,"
                                   " ambito_id, creado_en, origen, id_externo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'importacion', ?)");
        for (const FilaImportacion &f : filas) {
            if (!f.marcada) {
                ++r.omitidas;
                continue;
            }
            insertar.reset();
            insertar.clearBindings();
            insertar.bind(1, fechas::textoFecha(f.movimiento.fecha).toStdString());
            const QString descripcion = f.movimiento.descripcion.trimmed();
            insertar.bind(2, (descripcion.isEmpty() ? QStringLiteral("—") : descripcion).toStdString());
            insertar.bind(3, std::abs(f.movimiento.monto));
            insertar.bind(4, f.tipo().toStdString());
            insertar.bind(5, static_cast<int64_t>(cuentaId));
            std::optional<qint64> espacio = ambitoId;
            if (f.categoriaId && espacioDeCategoria.contains(*f.categoriaId)) {
                insertar.bind(6, static_cast<int64_t>(*f.categoriaId));
                espacio = espacioDeCategoria.value(*f.categoriaId);
            }
            if (espacio)
                insertar.bind(7, static_cast<int64_t>(*espacio));
            insertar.bind(8, ahora.toStdString());
            insertar.bind(9, f.idExterno.toStdString());
            if (insertar.exec() == 0) {
                ++r.yaEstaban;
                continue;
            }
            r.ids.append(_db.getLastInsertRowid());
            r.idsExternos.append(f.idExterno);
        }
        // The insert trigger marks each new row for sync while tracking is
        // on; marking them again costs a second write of every row.
        const bool triggersActivos = sql::existeTabla(_db, QStringLiteral("sync_control"))
                                     && sql::escalar(_db, QStringLiteral("SELECT activo FROM sync_control WHERE id = 1")).toInt() == 0;
        if (!triggersActivos)
            marcarFilasPendientesSync(_db, QStringLiteral("transacciones"), r.ids);
        if (!extracto.cuentaBanco.trimmed().isEmpty() && !r.ids.isEmpty()) {
            // One account per bank number, so the next file has one answer;
            // the full number an older version kept goes too.
            const QString clave = claveNumero(extracto.cuentaBanco);
            sql::ejecutar(_db, QStringLiteral("UPDATE cuentas SET id_externo = NULL WHERE id_externo IN (?, ?) AND id <> ?"),
                          {clave, extracto.cuentaBanco.trimmed(), cuentaId});
            sql::ejecutar(_db, QStringLiteral("UPDATE cuentas SET id_externo = ?, institucion = COALESCE(institucion, ?) WHERE id = ?"),
                          {clave, extracto.institucion.isEmpty() ? QVariant() : QVariant(extracto.institucion), cuentaId});
        }
    });
    return r;
}

int ServicioImportacion::deshacer(const ResultadoImportacion &resultado) const
{
    int quitadas = 0;
    sql::enTransaccion(_db, [&] {
        SQLite::Statement st(_db, "DELETE FROM transacciones WHERE id = ? AND id_externo = ?");
        for (qsizetype i = 0; i < resultado.ids.size(); ++i) {
            st.reset();
            st.bind(1, static_cast<int64_t>(resultado.ids.at(i)));
            st.bind(2, resultado.idsExternos.value(i).toStdString());
            quitadas += st.exec();
        }
    });
    return quitadas;
}

namespace {
// Spaces and dashes are how a number is printed, not part of it.
QString numeroNormal(const QString &cuentaBanco)
{
    QString n = cuentaBanco.toUpper();
    n.removeIf([](QChar c) { return c.isSpace() || c == QLatin1Char('-'); });
    return n;
}
} // namespace

QString ServicioImportacion::claveNumero(const QString &cuentaBanco)
{
    const QString n = numeroNormal(cuentaBanco);
    const QByteArray resumen = QCryptographicHash::hash(n.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("sha256:%1:%2").arg(n.right(4), QString::fromLatin1(resumen));
}

QString ServicioImportacion::numeroOculto(const QString &cuentaBanco)
{
    return QStringLiteral("•••• ") + numeroNormal(cuentaBanco).right(4);
}

std::optional<qint64> ServicioImportacion::cuentaDeNumero(const QString &cuentaBanco) const
{
    if (numeroNormal(cuentaBanco).isEmpty())
        return std::nullopt;
    const QVariant id = sql::escalar(_db,
                                     QStringLiteral("SELECT id FROM cuentas WHERE id_externo IN (?, ?) AND activa = 1"
                                                    " ORDER BY id_externo LIKE 'sha256:%' DESC, id LIMIT 1"),
                                     {claveNumero(cuentaBanco), cuentaBanco.trimmed()});
    return id.isNull() ? std::nullopt : std::optional<qint64>(id.toLongLong());
}
