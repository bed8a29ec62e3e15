// List box widgets. Each entry keeps the bytes it was given, so a file name
// that is not UTF-8 comes back exactly as it went in.
#include <QListWidget>
#include <optional>

#include "platform/qt/text_codec.h"
#include "platform/user/backend_controls.h"

namespace win::qt {
namespace {

constexpr int BytesRole = Qt::UserRole;
// The value LB_SETITEMDATA keeps with an entry (0 until set).
constexpr int DataRole = Qt::UserRole + 1;

// Without regard to case; punctuation sorts before digits and letters, so
// "[..]" and the other directories head a file list.
int SortClass(unsigned char c) {
  if (c >= '0' && c <= '9')
    return 1;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80)
    return 2;
  return 0;
}

int CompareEntries(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); i++) {
    auto ca = static_cast<unsigned char>(a[i]);
    auto cb = static_cast<unsigned char>(b[i]);
    if (int d = SortClass(ca) - SortClass(cb))
      return d;
    int la = ca < 0x80 ? std::tolower(ca) : ca;
    int lb = cb < 0x80 ? std::tolower(cb) : cb;
    if (la != lb)
      return la - lb;
  }
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

class ListBox : public QListWidget {
public:
  ListBox(QWidget *parent, DWORD style, const ControlEvents &events)
      : QListWidget(parent), sorted_((style & LBS_SORT) != 0) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                    : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape((style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    // The selection, not the focus rectangle: a list that gets the focus
    // shows where it is without selecting anything.
    connect(this, &QListWidget::itemSelectionChanged, this, [this, events] {
      if (!quiet_ && events.changed)
        events.changed();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [events](QListWidgetItem *) {
      if (events.doubleClicked)
        events.doubleClicked();
    });
  }

  int add(std::string_view bytes) {
    int at = count();
    if (sorted_) {
      int lo = 0;
      int hi = count();
      while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (CompareEntries(bytesOf(mid), bytes) <= 0)
          lo = mid + 1;
        else
          hi = mid;
      }
      at = lo;
    }
    auto *item = new QListWidgetItem(FromLayerText(bytes));
    item->setData(BytesRole, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    Quiet quiet(this);
    insertItem(at, item);
    return at;
  }

  std::string bytesOf(int row) const {
    QListWidgetItem *it = item(row);
    if (!it)
      return {};
    QByteArray b = it->data(BytesRole).toByteArray();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
  }

  bool setData(int row, qint64 value) {
    QListWidgetItem *it = item(row);
    if (!it)
      return false;
    it->setData(DataRole, value);
    return true;
  }

  std::optional<qint64> dataOf(int row) const {
    QListWidgetItem *it = item(row);
    if (!it)
      return std::nullopt;
    return it->data(DataRole).toLongLong();
  }

  void clearEntries() {
    Quiet quiet(this);
    clear();
  }

  int selection() const {
    QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
  }

  void select(int index) {
    Quiet quiet(this);
    if (index < 0 || index >= count()) {
      setCurrentRow(-1);
      clearSelection();
      return;
    }
    setCurrentRow(index);
    scrollToItem(item(index));
  }

private:
  // Changes the layer makes itself are not the user's: no notification.
  struct Quiet {
    explicit Quiet(ListBox *list) : list_(list), was_(list->quiet_) { list_->quiet_ = true; }
    ~Quiet() { list_->quiet_ = was_; }
    ListBox *list_;
    bool was_;
  };

  bool sorted_;
  bool quiet_ = false;
};

ListBox *List(QWidget *widget) {
  return dynamic_cast<ListBox *>(widget);
}

} // namespace

QWidget *CreateListWidget(DWORD style, QWidget *parent, ControlEvents events) {
  return new ListBox(parent, style, events);
}

int ListAdd(QWidget *list, std::string_view text) {
  auto *l = List(list);
  return l ? l->add(text) : -1;
}

void ListReset(QWidget *list) {
  if (auto *l = List(list))
    l->clearEntries();
}

int ListCount(QWidget *list) {
  auto *l = List(list);
  return l ? l->count() : 0;
}

std::string ListText(QWidget *list, int index) {
  auto *l = List(list);
  return l ? l->bytesOf(index) : std::string();
}

bool ListSetData(QWidget *list, int index, std::intptr_t value) {
  auto *l = List(list);
  return l && l->setData(index, value);
}

std::optional<std::intptr_t> ListData(QWidget *list, int index) {
  auto *l = List(list);
  if (!l)
    return std::nullopt;
  std::optional<qint64> value = l->dataOf(index);
  return value ? std::optional<std::intptr_t>(static_cast<std::intptr_t>(*value)) : std::nullopt;
}

int ListSelection(QWidget *list) {
  auto *l = List(list);
  return l ? l->selection() : -1;
}

void ListSelect(QWidget *list, int index) {
  if (auto *l = List(list))
    l->select(index);
}

int ListFindPrefix(QWidget *list, std::string_view prefix, int start) {
  auto *l = List(list);
  if (!l || prefix.empty())
    return -1;
  int n = l->count();
  for (int k = 0; k < n; k++) {
    int row = (start + k) % n;
    std::string text = l->bytesOf(row);
    if (text.size() >= prefix.size() &&
        CompareEntries(std::string_view(text).substr(0, prefix.size()), prefix) == 0)
      return row;
  }
  return -1;
}

} // namespace win::qt
