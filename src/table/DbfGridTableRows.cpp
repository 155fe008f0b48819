// The selection by row, and the order of the rows.

#include <algorithm>
#include <numeric>
#include <utility>

#include "table/DbfGridTableBase.h"

// The flags go by observation, so the row is translated first. A row outside the table counts as
// unselected.
bool DbfGridTableBase::IsSelected(int row) const {
  return HasRow(row) && highlight_state_->GetHighlight()[row_order_[row]];
}

// Unlike `IsSelected`, this and the next two do not check the row, which must be one of the
// table's.
void DbfGridTableBase::Select(int row) { highlight_state_->SendDelta({row_order_[row]}, {}); }

void DbfGridTableBase::Deselect(int row) { highlight_state_->SendDelta({}, {row_order_[row]}); }

void DbfGridTableBase::SelectOnlyRow(int row) {
  const int chosen = row_order_[row];
  const std::vector<bool>& selected = highlight_state_->GetHighlight();
  // With observations 1 and 4 selected, choosing the row of 4 sends 4 as highlighted and 1 as
  // unhighlighted.
  std::vector<int> others;
  for (int obs = 0; obs < std::ssize(selected); ++obs) {
    if (selected[obs] && obs != chosen) others.push_back(obs);
  }
  highlight_state_->SendDelta({chosen}, std::move(others));
}

void DbfGridTableBase::ClearSelection() { highlight_state_->UnhighlightAll(); }

void DbfGridTableBase::SortByDefaultDecending() { SortByCol(kNoColumn, /*ascending=*/false); }

void DbfGridTableBase::SortByDefaultAscending() { SortByCol(kNoColumn, /*ascending=*/true); }

void DbfGridTableBase::SortByCol(int col, bool ascending) {
  // Comes first, so that a value still being typed reaches its own observation and counts in the
  // sort.
  FinishEditing();
  if (col != kNoColumn) {
    row_order_ = Column(col).SortedObservations(ascending);
  } else if (ascending) {
    // Filled from the back: three rows become 2, 1, 0.
    std::iota(row_order_.rbegin(), row_order_.rend(), 0);
  } else {
    std::iota(row_order_.begin(), row_order_.end(), 0);
  }
  sorting_col_ = col;
  sorting_ascending_ = ascending;
}

void DbfGridTableBase::MoveSelectedToTop() {
  FinishEditing();
  const std::vector<bool>& selected = highlight_state_->GetHighlight();
  // Starting from record order drops any earlier sort, and the stable partition then keeps that
  // order within each group: of five observations with 1 and 3 selected, the rows become 1, 3, 0,
  // 2, 4.
  std::iota(row_order_.begin(), row_order_.end(), 0);
  std::ranges::stable_partition(row_order_, [&](int obs) -> bool { return selected[obs]; });
  sorting_col_ = kNoColumn;
}
