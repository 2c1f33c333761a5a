#pragma once

#include "database/modelos/recibo.h"

#include <QString>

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

    // Copies `rutaOrigen` into the month's folder under `nombre` (or its next
    // free variant) and records it for the transaction. The picked file is
    // never changed. Throws ErrorOperacion when the copy fails; a copy whose
    // row cannot be written is removed again.
    Recibo adjuntar(qint64 transaccionId, const QString &rutaOrigen, const QString &tipo, const QString &nombre) const;

    // Deletes the receipt's row and its file; the file stays while another
    // row still names it. A file that is already gone is no error.
    void eliminar(qint64 reciboId) const;
};
