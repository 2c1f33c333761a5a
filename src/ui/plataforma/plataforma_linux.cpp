/*
 * Implements Plataforma for Linux with Qt. File and folder choosers all go through one sized
 * QFileDialog helper. Camera pictures come from a Qt Multimedia dialog that saves a JPEG and
 * returns its path. Files open through QDesktopServices, and sharing saves a copy where the user
 * chooses. Plataforma::actual creates a PlataformaLinux on first use unless establecer has already
 * installed another implementation. Failures meant for the user are thrown as ErrorMostrable, and
 * a cancel is reported as an empty optional or false.
 */
#include "ui/plataforma/plataforma_linux.h"

#include "database/errores.h"
#include "ui/navegacion/dialogos.h"
#include "ui/theme/app_theme.h"
#include "ui/widgets/botones.h"
#include "utilidades/exportador.h"
#include "utilidades/reloj.h"
#include "ui/navegacion/texto_error.h"

#include <QCamera>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>

namespace {
// Holds the single Plataforma behind actual() and establecer(). It is a function-local static, so
// it exists from the first call on, whatever the order of static initialisation.
std::unique_ptr<Plataforma> &instancia()
{
    static std::unique_ptr<Plataforma> p;
    return p;
}

// Turns an empty path into "none", so a caller never gets an accepted choice with no path in it.
std::optional<QString> siNoVacio(const QString &s)
{
    return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
}

// The camera's live picture, scaled to fit and centred.
class VistaCamara : public QWidget {
public:
    using QWidget::QWidget;
    void mostrar(const QImage &imagen)
    {
        _imagen = imagen;
        update();
    }

protected:
    // The picture is scaled to fit inside the widget and keeps its aspect ratio. The leftover
    // space stays black. For example, a 1280x720 frame in a 640x400 view is drawn at 640x360 from
    // (0, 20).
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (_imagen.isNull())
            return;
        const QSize tamano = _imagen.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect destino(QPoint((width() - tamano.width()) / 2, (height() - tamano.height()) / 2), tamano);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(destino, _imagen);
    }

private:
    QImage _imagen;
};

// A live view of the default camera and a button that takes the picture.
// The picture is saved as JPEG in the user's private temporary folder.
class DialogoCamara : public QDialog {
public:
    // The camera is built from the default video input in the initialiser list, before the session
    // is wired to it further down.
    explicit DialogoCamara(QWidget *padre) : QDialog(padre), _camara(QMediaDevices::defaultVideoInput())
    {
        setObjectName(QStringLiteral("dialogoCamara"));
        setWindowTitle(Plataforma::tr("Camera"));
        resize(640, 540);
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(16, 16, 16, 12);
        l->setSpacing(12);
        _vista = new VistaCamara;
        _vista->setMinimumSize(320, 240);
        l->addWidget(_vista, 1);
        _estado = new QLabel;
        _estado->setProperty("rol", QStringLiteral("error"));
        _estado->setWordWrap(true);
        _estado->hide();
        l->addWidget(_estado);
        auto *pie = new QHBoxLayout;
        pie->addStretch();
        auto *cancelar = botones::texto(Plataforma::tr("Cancel"));
        cancelar->setObjectName(QStringLiteral("botonCancelar"));
        connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
        pie->addWidget(cancelar);
        _capturar = botones::relleno(Plataforma::tr("Take photo"));
        _capturar->setObjectName(QStringLiteral("botonCapturar"));
        // The button stays off until the capture reports ready through readyForCaptureChanged,
        // which is connected below.
        _capturar->setEnabled(false);
        _capturar->setDefault(true);
        pie->addWidget(_capturar);
        l->addLayout(pie);

        _sesion.setCamera(&_camara);
        _sesion.setImageCapture(&_captura);
        _sesion.setVideoSink(&_sumidero);
        connect(&_sumidero, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &cuadro) { _vista->mostrar(cuadro.toImage()); });
        connect(&_captura, &QImageCapture::readyForCaptureChanged, _capturar, &QPushButton::setEnabled);
        connect(_capturar, &QPushButton::clicked, this, [this] {
            // Disabling first stops a second click from starting another capture while one is
            // running. Readiness turns the button back on.
            _capturar->setEnabled(false);
            _captura.capture();
        });
        // The captured image arrives in memory and is written by guardar, so the file name and
        // format are chosen here.
        connect(&_captura, &QImageCapture::imageCaptured, this, [this](int, const QImage &imagen) { guardar(imagen); });
        connect(&_camara, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString &texto) { fallar(texto); });
        connect(&_captura, &QImageCapture::errorOccurred, this, [this](int, QImageCapture::Error, const QString &texto) { fallar(texto); });
        // Starts only after every signal is connected, so no early frame or error is lost.
        _camara.start();
    }

    // Stops the camera while the session and sink members still exist.
    ~DialogoCamara() override { _camara.stop(); }

    QString ruta() const { return _ruta; }
    QString error() const { return _error; }

private:
    void guardar(const QImage &imagen)
    {
        try {
            // The name carries the current time in milliseconds, so successive photos in the
            // export folder get distinct names.
            const QString ruta = Exportador::carpetaExportacion() + QStringLiteral("/foto_%1.jpg").arg(Reloj::ahora().toMSecsSinceEpoch());
            QSaveFile archivo(ruta);
            // QSaveFile writes to a temporary file and renames it only on commit, so a failed save
            // leaves no partial JPEG. The quality is 92 on Qt's 0–100 scale.
            if (!archivo.open(QIODevice::WriteOnly) || !imagen.save(&archivo, "JPG", 92) || !archivo.commit())
                throw ErrorMostrable(archivo.errorString());
            // The path is set only after a successful commit, so ruta() is non-empty exactly when
            // the dialog was accepted.
            _ruta = ruta;
            accept();
        } catch (const std::exception &e) {
            // Any failure, including one thrown while finding the folder, keeps the dialog open
            // with the message shown so the user can try again.
            fallar(textoErrorPantalla(e));
        }
    }

    void fallar(const QString &texto)
    {
        _error = texto;
        _estado->setText(texto);
        _estado->show();
        // The button is enabled again only if the capture is ready, so a camera error does not
        // leave a button that cannot work.
        _capturar->setEnabled(_captura.isReadyForCapture());
    }

    QCamera _camara;
    QImageCapture _captura;
    QMediaCaptureSession _sesion;
    QVideoSink _sumidero;
    VistaCamara *_vista;
    QLabel *_estado;
    QPushButton *_capturar;
    QString _ruta;
    QString _error;
};

} // namespace

Plataforma &Plataforma::actual()
{
    // With nothing installed yet, the Linux implementation is created lazily.
    if (!instancia())
        instancia() = std::make_unique<PlataformaLinux>();
    return *instancia();
}

void Plataforma::establecer(std::unique_ptr<Plataforma> plataforma)
{
    // Replaces and destroys the previous instance. Passing null makes the next actual() create a
    // fresh PlataformaLinux.
    instancia() = std::move(plataforma);
}

namespace {

// Qt's own file dialog (used when the desktop offers none) opens too small to
// read its columns, so every file dialog goes through one sized instance;
// a desktop's native dialog ignores the size.
std::optional<QString> dialogoArchivo(QWidget *padre, const QString &titulo, const QString &carpeta, const QString &filtro,
                                      QFileDialog::FileMode modo, const QString &nombreGuardar = {})
{
    QFileDialog dialogo(padre, titulo, carpeta, filtro);
    dialogo.setFileMode(modo);
    if (modo == QFileDialog::Directory)
        dialogo.setOption(QFileDialog::ShowDirsOnly);
    // Save mode is chosen by isNull, not isEmpty. The default {} is null, but an empty non-null
    // name still turns on save mode.
    if (!nombreGuardar.isNull()) {
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        // The suggested name's suffix becomes the default one, so "march" typed for "informe.csv"
        // is saved as "march.csv".
        dialogo.setDefaultSuffix(QFileInfo(nombreGuardar).suffix());
        dialogo.selectFile(nombreGuardar);
    }
    // The preferred size is capped at the parent window less 40 px each way, then raised to at
    // least 520x360. An 800x500 window gives 760x460, and a 500x300 one gives 520x360.
    QSize tamano(880, 560);
    if (padre && padre->window())
        tamano = tamano.boundedTo(padre->window()->size() - QSize(40, 40)).expandedTo(QSize(520, 360));
    dialogo.resize(tamano);
    if (dialogos::ejecutar(&dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return std::nullopt;
    return siNoVacio(dialogo.selectedFiles().constFirst());
}

QString carpetaDocumentos()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

std::optional<QString> PlataformaLinux::elegirCarpeta(QWidget *padre, const QString &titulo)
{
    return dialogoArchivo(padre, titulo, carpetaDocumentos(), {}, QFileDialog::Directory);
}

std::optional<QString> PlataformaLinux::elegirArchivo(QWidget *padre, const QString &titulo, bool soloPdf)
{
    const QString filtro = soloPdf ? QStringLiteral("PDF (*.pdf *.PDF)") : QString();
    return dialogoArchivo(padre, titulo, carpetaDocumentos(), filtro, QFileDialog::ExistingFile);
}

std::optional<QString> PlataformaLinux::elegirArchivoGuardar(QWidget *padre, const QString &titulo, const QString &nombreSugerido)
{
    // The file keeps the kind it was made as: a report saved as "march"
    // still ends in .csv or .pdf.
    const QString extension = QFileInfo(nombreSugerido).suffix();
    // For "informe.pdf" the filter is "PDF (*.pdf)". A name without an extension gets no filter.
    const QString filtro = extension.isEmpty() ? QString() : QStringLiteral("%1 (*.%2)").arg(extension.toUpper(), extension);
    return dialogoArchivo(padre, titulo, carpetaDocumentos(), filtro, QFileDialog::AnyFile, nombreSugerido);
}

std::optional<QString> PlataformaLinux::elegirImagen(QWidget *padre, FuenteImagen fuente)
{
    if (fuente == FuenteImagen::camara) {
        // Checked before the dialog is built, so a machine without a camera gets an error instead
        // of a dialog that can never capture.
        if (QMediaDevices::videoInputs().isEmpty())
            throw ErrorMostrable(Plataforma::tr("No camera was found."));
        DialogoCamara dialogo(padre);
        if (dialogos::ejecutar(&dialogo) != QDialog::Accepted)
            return std::nullopt;
        // Accepted only after guardar committed the file, so this path is always set.
        return dialogo.ruta();
    }
    return dialogoArchivo(padre, Plataforma::tr("Choose a picture"),
                          QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                          Plataforma::tr("Images") + QStringLiteral(" (*.png *.jpg *.jpeg *.webp *.heic *.gif *.bmp)"),
                          QFileDialog::ExistingFile);
}

bool PlataformaLinux::abrirConAplicacion(const QString &ruta)
{
    // The result is openUrl's own: false when no application could take the file.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

bool PlataformaLinux::compartir(QWidget *padre, const QString &ruta, const QString &tipoMime, const QString &asunto, const QRect &origen)
{
    // Linux has no share sheet, so the MIME type and the on-screen origin play no part.
    Q_UNUSED(tipoMime);
    Q_UNUSED(origen);
    const auto destino = elegirArchivoGuardar(padre, asunto, QFileInfo(ruta).fileName());
    if (!destino)
        return false;
    // Choosing the file's own location counts as shared; copying a file onto itself is skipped.
    if (QFileInfo(*destino).absoluteFilePath() == QFileInfo(ruta).absoluteFilePath())
        return true;
    // Written aside and renamed into place: a failed copy never leaves half a
    // file, nor destroys the one the user chose to replace. A failure is an
    // error for the caller, never a quiet "cancelled".
    QFile fuente(ruta);
    if (!fuente.open(QIODevice::ReadOnly))
        throw ErrorMostrable(fuente.errorString());
    // Checked before QSaveFile is opened, because opening it must not change whether the target
    // already exists.
    const bool nuevo = !QFileInfo::exists(*destino);
    QSaveFile copia(*destino);
    if (!copia.open(QIODevice::WriteOnly))
        throw ErrorMostrable(copia.errorString());
    // An export is the user's ledger in another form: a new file is theirs
    // alone; a replaced one keeps the permissions it had.
    if (nuevo)
        copia.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    while (!fuente.atEnd()) {
        // Copies in 1 MiB blocks, so a large PDF is never held in memory whole.
        const QByteArray bloque = fuente.read(1 << 20);
        // An empty read alone is not a failure; only one that comes with a device error stops the
        // copy.
        if (bloque.isEmpty() && fuente.error() != QFileDevice::NoError)
            throw ErrorMostrable(fuente.errorString());
        if (copia.write(bloque) != bloque.size())
            throw ErrorMostrable(copia.errorString());
    }
    // Only the commit renames the copy over the destination. A throw before it leaves the
    // destination untouched.
    if (!copia.commit())
        throw ErrorMostrable(copia.errorString());
    return true;
}
