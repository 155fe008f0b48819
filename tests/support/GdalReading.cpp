/*
 * Reads layers through GDAL in a separate Python process and runs GDAL's command line programs and
 * Python's csv writer for the tests. Run starts a program and gathers its output; RunPythonScript
 * splits that output into lines of tab-separated, escaped words; ReadWithGdal sorts the lines by
 * their first word into a GdalLayer. A program that ends with a status other than 0 becomes a
 * std::runtime_error that carries its output.
 */
#include "support/GdalReading.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Finished {
  int status = -1;
  std::string output;
};

// Runs a program without a shell, so that no file name is taken for anything but itself, and
// gathers what it prints on both of its streams.
Finished Run(const std::vector<std::string>& argv) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) throw std::runtime_error("cannot make a pipe");
  std::vector<char*> words;
  // execv wants pointers to non-const characters but does not write to them. They point into
  // `argv`, which outlives the call, and a null pointer has to end the list.
  for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot start " + argv.front());
  if (child == 0) {
    dup2(pipe_ends[1], STDOUT_FILENO);
    dup2(pipe_ends[1], STDERR_FILENO);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    execv(words.front(), words.data());
    // Reached only when execv fails. The status 127 then makes the caller report a failure, and
    // _exit keeps the child from running the parent's exit handlers.
    _exit(127);
  }
  // The parent must give up its writing end, or read would never report the end of the output and
  // the loop would not finish.
  close(pipe_ends[1]);
  Finished finished;
  char buffer[65536];
  // Reads to the end before waiting, since a child that fills the pipe would block while the
  // parent waited for it. A negative result, as after an interrupting signal, is not the end, and
  // the read is repeated.
  for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) != 0;) {
    if (got > 0) finished.output.append(buffer, got);
  }
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal has no exit status and gets -1, which callers treat as a failure
  // like any other nonzero value.
  finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return finished;
}

// A word that is exactly \N is a null, which stays distinct from an empty text. Otherwise a
// backslash and t, n or r become the control character, and a backslash before another character
// gives that character, so a doubled one becomes single. A lone backslash at the end is kept.
std::optional<std::string> Unescaped(std::string_view word) {
  if (word == "\\N") return std::nullopt;
  std::string text;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '\\' || i + 1 == word.size()) {
      text += word[i];
      continue;
    }
    switch (word[++i]) {
      case 't': text += '\t'; break;
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      default: text += word[i];
    }
  }
  return text;
}

// Two tabs give three words, and an empty line gives one empty word, so the result is never empty
// and callers may take its front.
std::vector<std::optional<std::string>> Words(const std::string& line) {
  std::vector<std::optional<std::string>> words;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
    words.push_back(Unescaped(std::string_view(line).substr(start, tab - start)));
  }
  words.push_back(Unescaped(std::string_view(line).substr(start)));
  return words;
}

std::string Text(const std::optional<std::string>& word) { return word.value_or(""); }

}  // namespace

std::vector<std::vector<std::optional<std::string>>> RunPythonScript(
    const std::string& script, const std::vector<std::string>& arguments) {
  // The option -I keeps Python from heeding its environment variables and the user's own packages,
  // so that they cannot change the result.
  std::vector<std::string> argv = {"/usr/bin/python3", "-I", script};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const Finished finished = Run(argv);
  if (finished.status != 0) {
    std::string command;
    for (const std::string& word : argv) command += " " + word;
    throw std::runtime_error("failed:" + command + ": " + finished.output);
  }
  std::vector<std::vector<std::optional<std::string>>> lines;
  std::istringstream text(finished.output);
  // The output holds both streams, so a warning that a successful script prints to its error
  // stream also arrives here as a line.
  for (std::string line; std::getline(text, line);) lines.push_back(Words(line));
  return lines;
}

const GdalField& GdalLayer::Field(std::string_view name) const {
  for (const GdalField& field : fields) {
    if (field.name == name) return field;
  }
  throw std::runtime_error("GDAL reads no field " + std::string(name));
}

std::optional<std::string> GdalLayer::Cell(std::size_t row, std::string_view field) const {
  // Field returns a reference into `fields`, so its distance from the start is the column's index:
  // the third field gives 2. This relies on rows keeping their cells in the order of the fields.
  return rows.at(row).at(&Field(field) - fields.data());
}

std::vector<std::optional<std::string>> GdalLayer::Column(std::string_view field) const {
  std::vector<std::optional<std::string>> cells;
  for (std::size_t row = 0; row < rows.size(); ++row) cells.push_back(Cell(row, field));
  return cells;
}

GdalLayer ReadWithGdal(const wxString& path, const GdalReadOptions& options) {
  std::vector<std::string> argv;
  if (options.shapes) argv.push_back("--shapes");
  if (options.exact_reals) argv.push_back("--exact-reals");
  for (const std::string& option : options.open) {
    argv.push_back("--open-option");
    argv.push_back(option);
  }
  if (options.within) {
    argv.push_back("--within");
    // std::to_string writes six decimals, so a bound of 0.1234567 is passed as 0.123457.
    for (const double bound : *options.within) argv.push_back(std::to_string(bound));
  }
  argv.push_back(path.utf8_string());
  std::vector<std::vector<std::optional<std::string>>> lines;
  try {
    lines = RunPythonScript(PLEXA_GDAL_READER, argv);
  } catch (const std::runtime_error& error) {
    // Adds the path of the layer to the error, in front of the command and its output.
    throw std::runtime_error("GDAL cannot read " + path.utf8_string() + ": " + error.what());
  }
  GdalLayer layer;
  for (std::vector<std::optional<std::string>>& words : lines) {
    const std::string kind = Text(words.front());
    // With the kind removed, the values count from 0 in the branches below. A missing value makes
    // at() throw.
    words.erase(words.begin());
    if (kind == "layer") {
      layer.geometry = Text(words.at(0));
      layer.features = std::stoll(Text(words.at(1)));
    } else if (kind == "encoding") {
      layer.encoding = Text(words.at(0));
    } else if (kind == "crs") {
      layer.crs = Text(words.at(0));
    } else if (kind == "field") {
      layer.fields.push_back({Text(words.at(0)), Text(words.at(1)), std::stoi(Text(words.at(2))),
                              std::stoi(Text(words.at(3)))});
    } else if (kind == "row") {
      // A feature of no fields still prints its line, as one empty word.
      if (layer.fields.empty()) words.clear();
      // Cells stay optional here, so a null in the table can be told from an empty text. The other
      // kinds turn nulls into empty texts through Text, apart from shapes.
      layer.rows.push_back(std::move(words));
    } else if (kind == "shape") {
      layer.shapes.push_back(words.at(0));
    } else if (kind == "message") {
      layer.messages.push_back(Text(words.at(0)));
    } else {
      // A new kind of line in the reader's output needs a branch above, or every layer that prints
      // it fails here.
      throw std::runtime_error("unexpected line from GDAL's reader: " + kind);
    }
  }
  return layer;
}

namespace {

void RunGdalProgram(const std::string& name, const std::vector<wxString>& arguments) {
  // execv does not search the PATH, so the full path is needed.
  std::vector<std::string> argv = {"/usr/bin/" + name};
  for (const wxString& argument : arguments) argv.push_back(argument.utf8_string());
  const Finished finished = Run(argv);
  if (finished.status != 0) throw std::runtime_error(name + " failed: " + finished.output);
}

}  // namespace

void RunOgr2ogr(const std::vector<wxString>& arguments) { RunGdalProgram("ogr2ogr", arguments); }

void RunOgrinfo(const std::vector<wxString>& arguments) { RunGdalProgram("ogrinfo", arguments); }

// `rows` is a JSON array of arrays, and `quoting` is the end of one of the csv module's constants,
// such as ALL for QUOTE_ALL. The empty newline setting lets the csv module's own line ends through
// unchanged.
void WriteWithPythonCsv(const wxString& path, const std::string& quoting, const std::string& rows) {
  static constexpr char kScript[] =
      "import csv, json, sys\n"
      "path, quoting, rows = sys.argv[1:]\n"
      "with open(path, 'w', newline='', encoding='utf-8') as f:\n"
      "    csv.writer(f, quoting=getattr(csv, 'QUOTE_' + quoting)).writerows(json.loads(rows))\n";
  const Finished finished =
      Run({"/usr/bin/python3", "-I", "-c", kScript, path.utf8_string(), quoting, rows});
  if (finished.status != 0) throw std::runtime_error("Python's csv failed: " + finished.output);
}
