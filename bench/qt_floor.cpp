// The floor for start-up: the least a Qt Widgets program does to map a
// window, to compare Korvanel's first window with in the same run.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Qt floor");
  window.resize(640, 480);
  window.show();
  return app.exec();
}
