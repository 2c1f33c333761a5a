#pragma once

#include <QString>

// A backup that holds the receipts: one uncompressed POSIX tar (ustar, read
// by `tar -tf`) with three kinds of entries, nothing else:
//   radorede.db              the ledger, a copy taken through SQLite
//   recibos/{yyyy-MM}/{name} every receipt file the ledger names
//   manifiesto.json          last: counts, and each part's size and SHA-256
// A name too long for the ustar fields travels in a pax "path" record.
// Only regular files are written and accepted: no folders, no links.
namespace copia_con_recibos {

inline constexpr const char *kLibro = "radorede.db";
inline constexpr const char *kManifiesto = "manifiesto.json";
inline constexpr const char *kFormato = "ordavi-copia-con-recibos";
inline constexpr int kVersion = 1;

struct Resumen {
    int recibos = 0;    // receipt files written
    int sinArchivo = 0; // paths the ledger names that have no file to copy
};

// Writes the archive at `destino` under a temporary name renamed at the end:
// the closed ledger copy at `libroCopia`, and the files its receipts name
// under `documentos`. Paths that lead out of "recibos/", or through a link,
// are left out; so are files that are gone. Throws ErrorOperacion.
Resumen escribir(const QString &libroCopia, const QString &documentos, const QString &destino);

// Whether `ruta` begins as such an archive (a ustar header).
bool esArchivo(const QString &ruta);

// Reads the whole archive and holds every part against the manifest. The
// ledger part is written to "{carpeta}/radorede.db"; with `conRecibos` the
// receipts go under "{carpeta}/recibos/". Throws ErrorCopiaNoValida for a
// damaged, incomplete or hostile archive; what was written stays for the
// caller to remove.
void extraer(const QString &ruta, const QString &carpeta, bool conRecibos);

// Whether an entry's name may be written: "radorede.db", "manifiesto.json"
// or a path below "recibos/", with no empty, "." or ".." segment.
bool nombrePermitido(const QString &nombre);

} // namespace copia_con_recibos
