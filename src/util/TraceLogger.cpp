/*
 * Formats trace lines and writes each under a mutex to wherever `stream` points, at first a null
 * stream that is owned here.
 */
#include "util/TraceLogger.h"

#include <chrono>
#include <iomanip>

#include "util/NullStream.h"

// Has to stay above `stream`, which takes its pointer: statics of one file are initialised in the
// order of their definitions.
const std::unique_ptr<std::ostream> TraceLogger::stream_holder =
    std::make_unique<GenericNullStream<char>>();
std::ostream* TraceLogger::stream = stream_holder.get();

TraceLogger& TraceLogger::Instance() {
  static TraceLogger logger;
  return logger;
}

void TraceLogger::WriteMessage(int line, std::string_view message) {
  using namespace std::chrono;
  const auto now = floor<milliseconds>(system_clock::now()) - hours(7);
  const hh_mm_ss time(now - floor<days>(now));

  // The line is built in a stream of its own, so the fill character does not stick to the shared
  // one.
  std::ostringstream text;
  text << std::setfill('0') << '[' << std::setw(2) << time.hours().count() << ':' << std::setw(2)
       << time.minutes().count() << ':' << std::setw(2) << time.seconds().count() << '.'
       << std::setw(3) << time.subseconds().count() << ", line " << line << "] : " << message;
  WriteLine(text.str());
}

void TraceLogger::WriteLine(const std::string& text) {
  const std::lock_guard lock(mutex_);
  // Null for a line written during static initialisation, before this file's turn.
  if (stream) *stream << text << std::endl;
}
