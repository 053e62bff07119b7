// The plugin's metadata is made for a plugin linked into the program.
#define QT_STATICPLUGIN

#include "tests/ui/media/gate_image_format.h"

#include <QImage>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QtPlugin>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace testing_support::gate_image {

namespace {

struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool isOpen = false;
    int entered = 0;
    int left = 0;
    QThread* thread = nullptr;
};

Gate& gate() {
    static Gate instance;
    return instance;
}

constexpr QSize kSize(8, 8);

bool isGatePicture(QIODevice* device) {
    return device && device->peek(4) == "GATE";
}

class Handler : public QImageIOHandler {
public:
    bool canRead() const override {
        if (!isGatePicture(device()))
            return false;
        setFormat("gate");
        return true;
    }
    bool read(QImage* image) override {
        device()->readAll();
        Gate& g = gate();
        std::unique_lock lock(g.mutex);
        ++g.entered;
        g.thread = QThread::currentThread();
        g.opened.wait_for(lock, std::chrono::seconds(5), [&] { return g.isOpen; });
        ++g.left;
        *image = QImage(kSize, QImage::Format_RGB32);
        image->fill(Qt::darkCyan);
        return true;
    }
    bool supportsOption(ImageOption option) const override { return option == Size; }
    QVariant option(ImageOption option) const override {
        return option == Size ? QVariant(kSize) : QVariant();
    }
};

} // namespace

class GateImagePlugin : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "gate_image_format.json")
public:
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override {
        return format == "gate" || (format.isEmpty() && isGatePicture(device)) ? CanRead
                                                                               : Capabilities();
    }
    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override {
        auto* handler = new Handler;
        handler->setDevice(device);
        handler->setFormat(format.isEmpty() ? QByteArray("gate") : format);
        return handler;
    }
};

QByteArray picture() {
    return QByteArray("GATE") + QByteArray(60, '\0');
}

void reset() {
    Gate& g = gate();
    std::lock_guard lock(g.mutex);
    g.isOpen = false;
    g.entered = 0;
    g.left = 0;
    g.thread = nullptr;
}

void open() {
    Gate& g = gate();
    {
        std::lock_guard lock(g.mutex);
        g.isOpen = true;
    }
    g.opened.notify_all();
}

int entered() {
    std::lock_guard lock(gate().mutex);
    return gate().entered;
}

int left() {
    std::lock_guard lock(gate().mutex);
    return gate().left;
}

QThread* decodingThread() {
    std::lock_guard lock(gate().mutex);
    return gate().thread;
}

} // namespace testing_support::gate_image

Q_IMPORT_PLUGIN(GateImagePlugin)

#include "gate_image_format.moc"
