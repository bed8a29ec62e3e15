// A drag source for the end-to-end tests, as a file manager is one: a small
// window that, when pressed, drags the URIs given on its command line as a
// text/uri-list, offering a copy or a move. It prints the action the target
// took ("copy", "move", "link" or "ignore"), then on a second line how many
// times the target had asked for the list by then ("reads N"). Like any
// source it keeps serving the data after the drop; it exits a while later.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Counts the target's requests for the list: each one is a round trip
// through the X server to this process.
class CountedData : public QMimeData {
public:
  mutable int reads = 0;

protected:
  QVariant retrieveData(const QString &type, QMetaType preferred) const override {
    if (type == QLatin1String("text/uri-list"))
      ++reads;
    return QMimeData::retrieveData(type, preferred);
  }
};

const char *NameOf(Qt::DropAction action) {
  switch (action) {
  case Qt::CopyAction:
    return "copy";
  case Qt::MoveAction:
    return "move";
  case Qt::LinkAction:
    return "link";
  default:
    return "ignore";
  }
}

class DragSource : public QWidget {
public:
  explicit DragSource(QByteArray uriList) : uriList_(std::move(uriList)) {
    setWindowTitle("Drag source");
    resize(160, 120);
  }

protected:
  void mousePressEvent(QMouseEvent *event) override {
    if (event->button() != Qt::LeftButton)
      return;
    auto *data = new CountedData; // owned by the drag
    // The bytes as given: names need not be valid UTF-8.
    data->setData("text/uri-list", uriList_);
    // On the heap: X11 serves the drop's data from the drag after exec ends.
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    std::printf("%s\nreads %d\n", NameOf(action), data->reads);
    std::fflush(stdout);
    QTimer::singleShot(30000, qApp, &QCoreApplication::quit);
  }

private:
  QByteArray uriList_;
};

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QByteArray list;
  for (int i = 1; i < argc; ++i)
    list += QByteArray(argv[i]) + "\r\n";
  DragSource source(list);
  source.move(0, 0);
  source.show();
  return app.exec();
}
