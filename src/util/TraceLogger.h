#pragma once

#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

/// The program's trace. It goes to a stream that discards it; to read it while debugging, point
/// `stream` at `std::clog`. Lines from several threads stay whole.
class TraceLogger {
 public:
  static TraceLogger& Instance();

  /// Trace sites format nothing while this is off.
  static inline bool enabled = true;
  static std::ostream* stream;

  /// "[13:45:07.012, line 42] : message", on a clock seven hours behind UTC.
  void WriteMessage(int line, std::string_view message);

  /// "file [42] : expression = value".
  template <class Value>
  void WriteValue(const char* file, int line, const char* expression, const Value& value) {
    std::ostringstream text;
    text << file << " [" << line << "] : " << expression << " = " << value;
    WriteLine(text.str());
  }

 private:
  TraceLogger() = default;
  void WriteLine(const std::string& text);

  static const std::unique_ptr<std::ostream> stream_holder;
  std::mutex mutex_;
};

// Keep these out of loops over rows: a line is formatted even though nobody reads it.

#define TRACE_MESSAGE(message)                                                         \
  do {                                                                                 \
    if (TraceLogger::enabled) TraceLogger::Instance().WriteMessage(__LINE__, message); \
  } while (false)

#define TRACE_VALUE(expression)                                                          \
  do {                                                                                   \
    if (TraceLogger::enabled) {                                                          \
      TraceLogger::Instance().WriteValue(__FILE__, __LINE__, #expression, (expression)); \
    }                                                                                    \
  } while (false)
