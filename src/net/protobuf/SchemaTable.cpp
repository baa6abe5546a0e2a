#include "net/protobuf/SchemaTable.h"

#include <charconv>
#include <functional>

#include "net/protobuf/SchemaLookup.h"
#include "net/protobuf/Util.h"

namespace Quivel::Protobuf {
namespace {

// Tags are written as decimal text in "__tags"; only the form a tag prints as matches it.
bool ParseTagText(const std::string& text, std::uint32_t& tag) {
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
  auto r = std::from_chars(text.data(), text.data() + text.size(), tag);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

FieldOption OptionOf(const std::string& option) {
  if (option == "required") return FieldOption::Required;
  if (option == "optional") return FieldOption::Optional;
  if (option == "repeated") return FieldOption::Repeated;
  return FieldOption::Other;
}

void ReadTag(const Json& entry, FieldEntry& f) {
  const Json* tag = Member(entry, "tag");
  if (!tag) return;
  f.tagState = TagState::Invalid;
  if (!tag->is_number_integer()) return;
  const std::int64_t v = tag->get<std::int64_t>();
  if (v < 0 || v > (0xFFFFFFFFll >> 3)) return;
  f.tagState = TagState::Valid;
  f.tag = static_cast<std::uint32_t>(v);
  std::uint32_t key = (f.tag << 3) | Util::containType(f.typeName);
  while (key >= 0x80) {
    f.keyBytes[f.keyLength++] = static_cast<std::uint8_t>(key | 0x80);
    key >>= 7;
  }
  f.keyBytes[f.keyLength++] = static_cast<std::uint8_t>(key);
}

using TableFor = std::function<const MessageTable*(const Json*)>;

void Fill(const Json& protos, const Json& schema, MessageTable& table, const TableFor& tableFor) {
  table.hasMessages = Member(schema, "__messages") != nullptr;
  for (auto it = schema.begin(); it != schema.end(); ++it) {
    const Json* option = Member(it.value(), "option");
    if (!option || !option->is_string()) continue;
    FieldEntry f;
    f.name = it.key();
    f.optionName = option->get<std::string>();
    f.option = OptionOf(f.optionName);
    if (const Json* type = Member(it.value(), "type"); type && type->is_string()) {
      f.hasType = true;
      f.typeName = type->get<std::string>();
      f.type = Util::typeOf(f.typeName);
    }
    ReadTag(it.value(), f);
    if (f.hasType && f.type == FieldType::Message)
      if (const Json* nested = FindMessageSchema(protos, schema, f.typeName)) f.nested = tableFor(nested);
    if (f.option == FieldOption::Required) table.required.push_back(static_cast<std::uint32_t>(table.fields.size()));
    if (f.option == FieldOption::Optional) table.hasOptional = true;
    table.fields.push_back(std::move(f));
  }
  // The names point into the fields, so they are indexed once the list is complete.
  for (std::uint32_t i = 0; i < table.fields.size(); ++i) table.names.try_emplace(table.fields[i].name, i);

  const Json* tags = Member(schema, "__tags");
  if (!tags || !tags->is_object()) return;
  std::uint32_t largestSmall = 0;
  std::vector<std::pair<std::uint32_t, std::int32_t>> found;
  for (auto it = tags->begin(); it != tags->end(); ++it) {
    std::uint32_t tag = 0;
    if (!ParseTagText(it.key(), tag) || !it.value().is_string()) continue;
    const auto& name = it.value().get_ref<const std::string&>();
    std::int32_t index = table.byName(name);
    if (index < 0 || !table.fields[index].hasType) {
      index = MessageTable::kUnusable;
      table.unusable.try_emplace(tag, name);
    }
    found.emplace_back(tag, index);
    if (tag < MessageTable::kSmallTags && tag > largestSmall) largestSmall = tag;
  }
  table.smallTags.assign(largestSmall + 1, MessageTable::kUnknownTag);
  for (auto [tag, index] : found) {
    if (tag < MessageTable::kSmallTags) table.smallTags[tag] = index;
    else table.largeTags.try_emplace(tag, index);
  }
}

}  // namespace

std::int32_t MessageTable::byHashedName(std::string_view name) const {
  auto it = names.find(name);
  return it == names.end() ? -1 : static_cast<std::int32_t>(it->second);
}

std::int32_t MessageTable::byTag(std::uint32_t tag) const {
  if (tag < smallTags.size()) return smallTags[tag];
  if (tag < kSmallTags) return kUnknownTag;
  auto it = largeTags.find(tag);
  return it == largeTags.end() ? kUnknownTag : it->second;
}

const std::string& MessageTable::unusableName(std::uint32_t tag) const {
  static const std::string none;
  auto it = unusable.find(tag);
  return it == unusable.end() ? none : it->second;
}

SchemaTable::SchemaTable(const Json& protos) {
  if (!protos.is_object()) return;
  // Message types may refer to each other (and to themselves), so each schema is compiled once
  // and its table handed out before its fields are read; a work list keeps this iterative.
  std::unordered_map<const Json*, const MessageTable*> compiled;
  std::vector<std::pair<const Json*, MessageTable*>> work;
  TableFor tableFor = [&](const Json* schema) -> const MessageTable* {
    auto [it, inserted] = compiled.try_emplace(schema, nullptr);
    if (inserted) {
      MessageTable& table = tables.emplace_back();
      it->second = &table;
      work.emplace_back(schema, &table);
    }
    return it->second;
  };
  for (auto it = protos.begin(); it != protos.end(); ++it)
    routes.try_emplace(it.key(), it.value().is_object() ? tableFor(&it.value()) : nullptr);
  while (!work.empty()) {
    auto [schema, table] = work.back();
    work.pop_back();
    Fill(protos, *schema, *table, tableFor);
  }
}

const MessageTable* SchemaTable::route(const std::string& route) const {
  auto it = routes.find(route);
  return it == routes.end() ? nullptr : it->second;
}

}  // namespace Quivel::Protobuf
