/*
 * Turns a statement file's bytes into text, or tells a binary file from a text one. decodificar
 * checks for a UTF-8 or UTF-16 byte order mark first, drops it and passes the rest to
 * conDecodificador. With no mark, a NUL byte is refused, then UTF-8 is tried, and desde1252 reads
 * whatever UTF-8 rejects. Each failure throws ErrorImportacion of kind codificacion. pareceBinario
 * works on its own and reads at most the first 4096 bytes.
 */
#include "importacion/codificacion.h"

#include "importacion/extracto.h"

#include <QStringDecoder>

namespace importacion {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; 0 marks the five
// bytes it leaves undefined.
constexpr char16_t kCp1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

bool empiezaCon(const QByteArray &bytes, const char *marca, qsizetype n)
{
    return bytes.size() >= n && bytes.first(n) == QByteArray(marca, n);
}

QString conDecodificador(QStringConverter::Encoding encoding, QByteArrayView bytes, const char *nombre)
{
    // Stateless: a sequence cut short at the end is an error, not kept for later.
    // Qt keeps a trailing odd byte of UTF-16 to itself rather than report it.
    const bool utf16 = encoding != QStringConverter::Utf8;
    if (utf16 && bytes.size() % 2 != 0)
        throw ErrorImportacion(ErrorImportacion::Motivo::codificacion, QStringLiteral("odd byte count in %1").arg(QLatin1String(nombre)));
    QStringDecoder decodificador(encoding, QStringConverter::Flag::Stateless);
    QString texto = decodificador.decode(bytes);
    if (decodificador.hasError())
        throw ErrorImportacion(ErrorImportacion::Motivo::codificacion, QStringLiteral("invalid %1").arg(QLatin1String(nombre)));
    return texto;
}

// Bytes below 0x80 and from 0xA0 up become the code point of the same number, as in Latin-1, so
// 0xE9 gives U+00E9. Only 0x80-0x9F go through kCp1252, indexed from 0. An entry of 0 throws,
// naming the byte in hex and its offset.
QString desde1252(const QByteArray &bytes)
{
    QString texto;
    texto.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b <= 0x9F) {
            const char16_t c = kCp1252[b - 0x80];
            if (c == 0)
                throw ErrorImportacion(ErrorImportacion::Motivo::codificacion,
                                       QStringLiteral("byte 0x%1 at offset %2 is undefined in Windows-1252").arg(b, 2, 16).arg(i));
            texto.append(QChar(c));
        } else {
            texto.append(QChar(char16_t(b)));
        }
    }
    return texto;
}

} // namespace

QString decodificar(const QByteArray &bytes)
{
    if (empiezaCon(bytes, "\xEF\xBB\xBF", 3))
        return conDecodificador(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3), "UTF-8");
    if (empiezaCon(bytes, "\xFF\xFE", 2))
        return conDecodificador(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2), "UTF-16LE");
    if (empiezaCon(bytes, "\xFE\xFF", 2))
        return conDecodificador(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2), "UTF-16BE");
    // Reached only without a UTF-16 mark. UTF-16 text holds a zero byte beside each ASCII
    // character, so the marks must be tested before this check.
    if (bytes.contains('\0'))
        throw ErrorImportacion(ErrorImportacion::Motivo::codificacion, QStringLiteral("NUL byte without a UTF-16 byte order mark"));
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    // Plain ASCII is valid UTF-8 and gives the same text either way. Only bytes UTF-8 rejects fall
    // back to Windows-1252, which may still throw.
    if (!utf8.hasError())
        return texto;
    return desde1252(bytes);
}

bool pareceBinario(const QByteArray &bytes)
{
    if (empiezaCon(bytes, "\xFF\xFE", 2) || empiezaCon(bytes, "\xFE\xFF", 2))
        return false;
    // Text never holds these; a few of them in the first block is a binary file.
    int control = 0;
    const qsizetype n = qMin<qsizetype>(bytes.size(), 4096);
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0)
            return true;
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A)
            ++control;
    }
    // A file needs at least one control byte, and control bytes must be at least 1% of the bytes
    // read. Over 4096 bytes, 41 give 4100 ≥ 4096 and mean binary; 40 do not.
    return control > 0 && control * 100 >= n;
}

} // namespace importacion
