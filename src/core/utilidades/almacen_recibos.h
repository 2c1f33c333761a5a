#pragma once

#include "database/errores.h"
#include "database/modelos/recibo.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// A receipt that could not be stored, with the reason: the message is the
// log's (Spanish); screens say the reason in their own words.
class ErrorRecibo : public ErrorOperacion {
public:
    enum class Motivo {
        noEncontrado, // the picked file is gone
        noEsImagen,   // a "picture" that does not decode
        noCopiado,    // the receipts folder or the copy failed
    };
    ErrorRecibo(Motivo motivo, const QString &archivo, const QString &mensaje)
        : ErrorOperacion(mensaje), _motivo(motivo), _archivo(archivo) {}
    Motivo motivo() const { return _motivo; }
    // The file's name as the user knows it.
    QString archivo() const { return _archivo; }

private:
    Motivo _motivo;
    QString _archivo;
};

// Receipt files: copies of the picked files under
// "{documents}/recibos/{yyyy-MM}/", the month being the one of storing. Rows
// hold the path relative to the documents folder, always with "/".
//
// Two files never share a path: when the wanted name is taken in that month's
// folder (on disk or by a row whose file has gone), the copy gets the first
// free " (n)" suffix before its extension, "ticket.pdf" -> "ticket (1).pdf",
// as desktop file managers do, and the row names the file actually written.
class AlmacenRecibos {
public:
    // The documents folder the receipts live under (the database's folder).
    static QString carpetaDocumentos();
    // "recibos/{yyyy-MM}" of the current month.
    static QString carpetaRelativaDelMes();
    // Absolute path of a stored receipt; empty when the stored path leads
    // outside the receipts folder.
    static QString rutaCompleta(const QString &rutaArchivo);

    // "recibo_{ms}.{ext}", ext being the picked file's own, lower-cased.
    static QString nombreParaImagen(const QString &rutaElegida);
    // The chosen file's own name without any folder part, or
    // "recibo_{ms}.pdf" when there is none.
    static QString nombreParaPdf(const QString &nombreElegido);

    // Whether a picked file can become a receipt of kind `tipo`: it must be
    // there, and a picture must decode (a text file named ".jpg" would show
    // as a broken tile). Reads the whole picture: run it off the interface
    // thread for large files.
    static std::optional<ErrorRecibo::Motivo> comprobarElegido(const QString &ruta, const QString &tipo);

    // Copies `rutaOrigen` into the month's folder under `nombre` (or its next
    // free variant) and records it for the transaction. The picked file is
    // never changed. Throws ErrorRecibo when the file is gone or the copy fails; a copy whose
    // row cannot be written is removed again.
    Recibo adjuntar(qint64 transaccionId, const QString &rutaOrigen, const QString &tipo, const QString &nombre) const;

    // Deletes the receipt's row and its file; the file stays while another
    // row still names it. A file that is already gone is no error.
    void eliminar(qint64 reciboId) const;

    // Removes the files of receipts whose rows are gone (paths as rows hold
    // them), keeping any a remaining row still names. For after the commit
    // that removed the rows: before it, a rollback would bring back a row
    // without its file. Never throws; what stays is left to the sweep.
    static void quitarArchivosSinFila(const QStringList &rutasArchivo);

    // Deletes the files under the receipts folder that no row names and that
    // were last changed before `antesDe`: copies left by a save killed before
    // its commit, files of rows deleted in bulk. Links are neither followed
    // nor removed. Returns how many files went; never throws.
    static int barrerHuerfanos(const QDateTime &antesDe);
};
