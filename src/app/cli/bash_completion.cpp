// Writing the bash completion script: three tables of the command tree (subcommands, options,
// the words a value can be) as case statements, and one fixed function that reads them.
#include "app/cli/bash_completion.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <string_view>

namespace app {

namespace {

// The script's marks for "complete a file name" and "a folder's".
constexpr std::string_view kFiles = "@files";
constexpr std::string_view kFolders = "@folders";

/// `word` in single quotes, safe inside the script whatever it holds.
std::string Quoted(std::string_view word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& word : words) out += (out.empty() ? "" : " ") + word;
  return out;
}

bool Shown(const CLI::App* command) {
  return !command->get_group().empty();
}

/// The set an option's values must come from (CLI::IsMember), which CLI11 names in its type as
/// "TEXT:{a,b,c}"; empty when it has none.
std::vector<std::string> Choices(const CLI::Option& option) {
  const std::string type = option.get_type_name();
  const size_t open = type.find(":{");
  const size_t close = type.find('}', open);
  std::vector<std::string> choices;
  if (open == std::string::npos || close == std::string::npos) return choices;
  std::string_view list(type.data() + open + 2, close - open - 2);
  while (!list.empty()) {
    const size_t comma = list.find(',');
    choices.emplace_back(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return choices;
}

/// What the script offers for an option's or positional's value: a list of words, a mark for file
/// or folder names (the commands name those values FILE and DIR), or nothing (a number, a size:
/// anything may be typed).
std::string ValueWords(const CLI::Option& option, const CompletionWords& words) {
  const std::string name = option.get_name();
  if (name == "--level") return Joined(words.levels);
  if (option.get_positional() && name == "key") return Joined(words.prefKeys);
  if (std::vector<std::string> choices = Choices(option); !choices.empty()) return Joined(choices);
  if (option.get_type_name() == "FILE") return std::string(kFiles);
  if (option.get_type_name() == "DIR") return std::string(kFolders);
  return "";
}

struct Tables {
  std::string subcommands;
  std::string options;
  std::string values;
};

void AddCommand(const CLI::App& command, const std::string& path, const CompletionWords& words,
                Tables& tables) {
  std::vector<std::string> subcommands;
  for (const CLI::App* sub : command.get_subcommands([](const CLI::App* c) { return Shown(c); }))
    subcommands.push_back(sub->get_name());
  std::vector<std::string> names;
  int positional = 0;
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_group().empty()) continue;
    std::vector<std::string> keys;
    if (option->nonpositional()) {
      for (const auto& s : option->get_snames()) names.push_back("-" + s);
      for (const auto& l : option->get_lnames()) names.push_back("--" + l);
      if (option->get_expected_max() == 0) continue;  // a flag takes no value
      for (const auto& s : option->get_snames()) keys.push_back(path + "|-" + s);
      for (const auto& l : option->get_lnames()) keys.push_back(path + "|--" + l);
    } else {
      keys.push_back(fmt::format("{}|{}", path, ++positional));
    }
    std::string patterns;
    for (const auto& key : keys) patterns += (patterns.empty() ? "" : "|") + Quoted(key);
    tables.values += fmt::format("    {}) echo {} ;;\n", patterns, Quoted(ValueWords(*option, words)));
  }
  tables.subcommands += fmt::format("    {}) echo {} ;;\n", Quoted(path), Quoted(Joined(subcommands)));
  tables.options += fmt::format("    {}) echo {} ;;\n", Quoted(path), Quoted(Joined(names)));
  for (const CLI::App* sub : command.get_subcommands([](const CLI::App* c) { return Shown(c); }))
    AddCommand(*sub, path.empty() ? sub->get_name() : path + " " + sub->get_name(), words, tables);
}

// The part that reads the tables. A command path is the subcommands typed so far, joined by
// spaces ("" for the program itself). Options that take a value skip it (and a "=" before it:
// bash splits --level=3 into three words). Words are matched by hand, not with compgen -W, which
// would expand them.
constexpr std::string_view kReader = R"bash(
_horde_highway_offer() {
  if [[ "$1" == "@files" ]]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$2")
  elif [[ "$1" == "@folders" ]]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -d -- "$2")
  else
    local word words
    COMPREPLY=()
    read -ra words <<<"$1"
    for word in "${words[@]}"; do
      [[ "$word" == "$2"* ]] && COMPREPLY+=("$word")
    done
  fi
}

_horde_highway() {
  local cur="${COMP_WORDS[COMP_CWORD]}" prev="" option="" path="" positional=0 word words i
  ((COMP_CWORD > 0)) && prev="${COMP_WORDS[COMP_CWORD - 1]}"
  for ((i = 1; i < COMP_CWORD; i++)); do
    word="${COMP_WORDS[i]}"
    if [[ "$word" == -* ]]; then
      if _horde_highway_value "$path" "$word" >/dev/null; then
        [[ "${COMP_WORDS[i + 1]}" == "=" ]] && ((i++))
        ((i++))
      fi
    elif [[ " $(_horde_highway_subcommands "$path") " == *" $word "* ]]; then
      path="${path:+$path }$word"
      positional=0
    else
      ((positional++))
    fi
  done
  if [[ "$cur" == "=" ]]; then
    cur="" option="$prev"
  elif [[ "$prev" == "=" ]]; then
    option="${COMP_WORDS[COMP_CWORD - 2]}"
  elif [[ "$prev" == -* ]]; then
    option="$prev"
  fi
  if [[ -n "$option" ]] && words="$(_horde_highway_value "$path" "$option")"; then
    _horde_highway_offer "$words" "$cur"
  elif [[ "$cur" == -* ]]; then
    _horde_highway_offer "$(_horde_highway_options "$path")" "$cur"
  elif words="$(_horde_highway_value "$path" "$((positional + 1))")"; then
    _horde_highway_offer "$words" "$cur"
  else
    _horde_highway_offer "$(_horde_highway_subcommands "$path")" "$cur"
  fi
}
)bash";

}  // namespace

std::string BashCompletion(const CLI::App& program, const CompletionWords& words) {
  Tables tables;
  AddCommand(program, "", words, tables);
  const std::string& name = program.get_name();
  return fmt::format(
      "# bash completion for {0}: its commands, their options and the values these take.\n"
      "# Written by `{0} completion bash`.\n\n"
      "# The subcommands of a command path.\n"
      "_horde_highway_subcommands() {{\n  case \"$1\" in\n{1}  esac\n}}\n\n"
      "# The options of a command path.\n"
      "_horde_highway_options() {{\n  case \"$1\" in\n{2}  esac\n}}\n\n"
      "# The words for the value of an option, or of the Nth positional, of a command path\n"
      "# (\"@files\": a file name, \"@folders\": a folder's); fails for an option that takes no value.\n"
      "_horde_highway_value() {{\n  case \"$1|$2\" in\n{3}    *) return 1 ;;\n  esac\n}}\n"
      "{4}\ncomplete -F _horde_highway {5}\n",
      name, tables.subcommands, tables.options, tables.values, kReader, Quoted(name));
}

}  // namespace app
