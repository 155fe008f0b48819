#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/grid.h>
#include <wx/string.h>

#include "linking/HighlightState.h"
#include "linking/TableState.h"
#include "table/DbfColContainer.h"
#include "table/TableContents.h"

class StagedFiles;

/// Messages for the user about files that have been written.
using SaveNotes = std::vector<wxString>;

/// The attribute table of a project, which the table view's grid shows and every analysis reads.
/// It must outlive that grid.
///
/// A column id is a column's place in the table, whatever order the grid shows. A row is a place in
/// the grid, and an observation a place in the file; all vectors of values go by observation.
class DbfGridTableBase : public wxGridTableBase,
                         public HighlightStateObserver,
                         public TableStateObserver {
 public:
  static constexpr int kNoColumn = -1;

  /// The selection has a flag for each row. A table from a CSV file starts with unsaved changes.
  DbfGridTableBase(TableContents contents, HighlightState* highlight_state,
                   TableState* table_state);
  ~DbfGridTableBase() override;

  int GetNumberRows() const { return static_cast<int>(row_order_.size()); }
  int GetNumberCols() const { return static_cast<int>(columns_.size()); }

  // What the grid asks.
  int GetNumberRows() override;
  int GetNumberCols() override;
  bool IsEmptyCell(int row, int col) override;
  wxString GetValue(int row, int col) override;
  void SetValue(int row, int col, const wxString& text) override;
  wxString GetRowLabelValue(int row) override;
  wxString GetColLabelValue(int col) override;

  /// Repaints the grid, if there is one. For whoever has written values.
  void RefreshView() const;
  /// Has the grid show and edit the column as numbers, if it holds any.
  void FormatViewCol(int col) const;
  /// To be called before the grid goes: the formats hold its editors, which must go with it.
  void ForgetViewFormats();
  /// `fit` sizes a column that is inserted while a grid shows the table, once the grid has it.
  void SetInsertedColFitter(std::function<void(int col)> fit) {
    fit_inserted_col_ = std::move(fit);
  }
  /// Stores what is being typed into a cell. An editor knows only its row and column, so this must
  /// precede whatever makes that cell show another value.
  void FinishEditing();

  void update(HighlightState* state) override;
  void update(TableState* state) override;

  // Files.

  /// That of the CSV file, for a table that has come from one and not been saved since.
  wxString GetDbfFileName() const { return file_.path; }
  wxString GetTimeDbfFileName() const { return time_table_ ? time_table_->path : wxString(); }
  wxString GetTableName() const;
  bool HasDbfFile() const { return file_.format == TableFile::dbf; }
  /// That of the file that a save writes the column's texts into.
  const DbfCodePage& SavedCodePage(const DbfColContainer& column) const {
    return time_table_ && InTimeTable(column, GetTimeSteps()) ? time_table_->code_page
                                                              : file_.code_page;
  }
  bool ChangedSinceLastSave() const { return changed_since_last_save_; }
  void SetChangedSinceLastSave(bool changed) { changed_since_last_save_ = changed; }

  // Writing into a set of files that the caller commits, with today's date and the columns in the
  // grid's order. The set refuses a table too large for the format, and the table's own CSV file.
  // A link of a table's name, or of its .cpg beside it, is replaced by a plain file: a caller that
  // is to write where a link leads passes what it leads to.
  // Each returns what the user is to be told once the set is committed: of texts that are saved in
  // another code page than that of their file, and of those that some programs read cut.

  // A name that the table goes by may be a link in its folder to the file written: the .cpg beside
  // it is written too, for other programs read that one. Empty where it is the name written.
  struct KnownAs {
    wxString space;
    wxString time;
  };

  /// How a file holds the names and texts of the table where it names another code page than
  /// the table's, or holds ours in UTF-8 beside texts of a page that it does not name. Once the
  /// file is the table's, the table holds them so too, and a later save tells only of what it
  /// changes.
  struct WrittenTexts {
    DbfCodePage code_page;
    struct Field {
      int col;
      int length;
      /// Where the name is written whole: its bytes.
      std::optional<std::string> name_bytes = {};
      /// Of a field of texts, by record, those written otherwise than the table holds them.
      std::vector<std::pair<int, std::string>> texts = {};
    };
    std::vector<Field> fields;
  };
  struct Written {
    SaveNotes notes;
    std::optional<WrittenTexts> space = {};
    std::optional<WrittenTexts> time = {};
  };

  /// Period 0 of every column.
  Written WriteToDbf(StagedFiles& files, const wxString& path, const wxString& known_as = {}) const;
  /// For a table that `IsSpaceTime`.
  Written WriteToSpaceTimeDbf(StagedFiles& files, const wxString& space_path,
                              const wxString& time_path, const KnownAs& known_as = {}) const;
  /// The table has been written to these files, as `written` says, and lives there from now on.
  void MarkSaved(const wxString& path, const wxString& time_path, Written written);

  // Time.
  int GetTimeSteps() const;
  bool IsTimeVariant() const { return GetTimeSteps() > 1; }
  /// Empty for a period that the table does not have.
  wxString GetTimeString(int period) const;
  std::vector<wxString> GetTimeStrings() const;
  /// Whether the table was opened from, or converted to, a pair of files, even of one period.
  bool IsSpaceTime() const { return time_table_.has_value(); }
  wxString GetSpaceIdFieldName() const;
  /// Such a field refuses every change, and no other column may take its name.
  bool IsSpaceTimeIdField(const wxString& name) const;

  /// Gives a table of one period a period for each of `time_ids`, which ascend, and saves it as a
  /// pair of files. The columns keep their one period. After a failure, which sets `error`, the
  /// table and the files are as they were. `time_path` is the name that the user chose, and its
  /// links are followed; `space_path` is written as the one that it is, and `space_known_as` is the
  /// name that the table goes by, which may lead to it.
  [[nodiscard]] bool ConvertToSpaceTime(const wxString& space_path, const wxString& time_path,
                                        int id_col, const wxString& time_field_name,
                                        const std::vector<std::int64_t>& time_ids, wxString& error,
                                        const wxString& space_known_as = {});

  /// The period on show. Whoever changes it notifies the project's `FramesManager`.
  int curr_time_step = 0;

  // Columns. A reference to one is good until it is deleted.
  DbfColContainer& Column(int col) { return *columns_[col]; }
  const DbfColContainer& Column(int col) const { return *columns_[col]; }
  ColType GetColType(int col) const { return Column(col).Properties().type; }
  wxString GetColName(int col) const { return Column(col).Properties().name; }
  int GetColLength(int col) const { return Column(col).Properties().field_len; }
  int GetColDecimals(int col) const { return Column(col).Properties().decimals; }
  bool IsColNumeric(int col) const { return Column(col).IsNumeric(); }
  bool IsColTimeVariant(int col) const { return Column(col).Properties().time_steps > 1; }
  bool IsColTimeVariantByName(const wxString& name) const;
  /// Without regard to case or to blanks at the ends; `kNoColumn` when there is none.
  int FindColId(const wxString& name) const;
  bool ColNameExists(const wxString& name) const { return FindColId(name) != kNoColumn; }
  /// The first name that repeats an earlier one without regard to case, in upper case.
  std::optional<wxString> FindDuplicateColName() const;

  // Column ids and names, in the order in which the grid shows them.
  std::vector<int> FillColIdMap() const;
  std::vector<int> FillNumericColIdMap() const;
  std::vector<int> FillIntegerColIdMap() const;
  std::vector<wxString> FillNumericNameList() const;

  // Numbers, with 0 for an undefined value. Empty for a column of texts or dates.
  ByPeriod<double> GetColData(int col) const;
  std::vector<double> GetColDataForTime(int col, int period) const;
  void GetMinMaxVals(int col, std::vector<double>& min, std::vector<double>& max) const;

  std::vector<bool> GetColUndefined(int col, int period) const;

  // The structure. A refusal changes nothing: of a place that the table does not have, of a
  // space-time id field or its name, or of a column that does not suit the table.

  /// A column of zeros, empty texts or undefined dates. The ids from `pos` on grow by one, and the
  /// grid shows the column at `pos`. The displayed decimals go into the grid's format alone.
  bool InsertCol(int pos, const ColProperties& properties);
  /// The same for a column that has its values, such as one from `ReadDbfColumns`.
  bool AdoptCol(int pos, DbfColContainer column);
  bool DeleteCol(int pos);
  /// Period 0 of one column into a period of another. See `DbfColContainer::CopyFrom`.
  [[nodiscard]] bool CopyColRawData(int source, int target, int period);
  /// The user has dragged a column to another place in the grid.
  void notifyColMove();

  // Selection by row.
  bool IsSelected(int row) const;
  void Select(int row);
  void Deselect(int row);
  void SelectOnlyRow(int row);
  void ClearSelection();

  // Row order. The caller refreshes the view.
  int GetSortingCol() const { return sorting_col_; }
  bool IsSortingAscending() const { return sorting_ascending_; }
  /// Record order.
  void SortByDefaultDecending();
  /// Reversed record order.
  void SortByDefaultAscending();
  /// See `DbfColContainer::SortedObservations`. `kNoColumn` gives one of the two orders above.
  void SortByCol(int col, bool ascending);
  /// Both groups are in record order.
  void MoveSelectedToTop();

 private:
  bool HasRow(int row) const { return row >= 0 && row < GetNumberRows(); }
  bool HasCol(int col) const { return col >= 0 && col < GetNumberCols(); }
  bool Admits(int pos, const ColProperties& properties, int max_length = kDbfMaxFieldLength) const;
  void Insert(int pos, DbfColContainer column, int shown_decimals);
  void AnnounceStructure();
  /// Whether a pair of `periods` periods holds the column in its time table: one of its own
  /// periods each where it has more than one, and otherwise as it was read.
  static bool InTimeTable(const DbfColContainer& column, int periods) {
    return periods > 1 ? column.Properties().time_steps > 1 : column.from_time_table;
  }
  Written WritePair(StagedFiles& files, const wxString& space_path, const TimeTable& time_table,
                    const KnownAs& known_as) const;
  /// The columns of the file, of which each field of texts has `periods` periods.
  void TakeWritten(const WrittenTexts& written, DbfCodePage& code_page, int periods);
  void GuardCsvFile(StagedFiles& files, const wxString& path) const;

  HighlightState* const highlight_state_;
  TableState* const table_state_;
  std::function<void(int col)> fit_inserted_col_;
  std::vector<std::unique_ptr<DbfColContainer>> columns_;
  std::vector<int> row_order_;  ///< The observation in each row.
  int sorting_col_ = kNoColumn;
  bool sorting_ascending_ = false;
  TableFile file_;
  std::vector<bool> deleted_;  ///< See `TableContents::deleted`.
  std::optional<TimeTable> time_table_;
  bool changed_since_last_save_;
};
