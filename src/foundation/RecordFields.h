#pragma once
// A record's keys as one table of (key, member): its JSON reader and writer, its script binding
// and the packer's check all walk the same table, so a key is named in one place.
#include <tuple>

template <class Record, class T>
struct RecordField {
  const char* key;
  T Record::*member;
};

template <class Record, class T>
constexpr RecordField<Record, T> Field(const char* key, T Record::*member) {
  return {key, member};
}

// Calls fn with every field of a table (a tuple of RecordField), in the table's order.
template <class Table, class Fn>
constexpr void ForEachField(const Table& table, Fn&& fn) {
  std::apply([&](const auto&... field) { (fn(field), ...); }, table);
}
