#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

// Builds the JSON value of a text from the parser's events (JsonType::sax_parse) while it counts
// how deep arrays and objects nest: past `maxDepth` open containers it builds nothing more and
// sets `tooDeep`, and the caller then refuses the text. It is what JsonType::parse builds, without
// the cost of a parse callback (which copies every member name into a value to show it). Syntax
// errors throw the parser's own exception, as JsonType::parse does.
template <class JsonType>
class JsonDomBuilder {
public:
    using String = typename JsonType::string_t;

    JsonDomBuilder(JsonType& root, int maxDepth, bool& tooDeep)
        : root_(&root), maxDepth_(maxDepth), tooDeep_(&tooDeep) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(typename JsonType::number_integer_t value) { return Add(value); }
    bool number_unsigned(typename JsonType::number_unsigned_t value) { return Add(value); }
    bool number_float(typename JsonType::number_float_t value, const String&) { return Add(value); }
    bool string(String& value) { return Add(value); }
    bool binary(typename JsonType::binary_t& value) { return Add(JsonType::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(JsonType::value_t::object); }
    bool key(String& name) {
        if (skipped_ == 0) {
            member_ = &MemberOf(open_.back()->template get_ref<typename JsonType::object_t&>(), name);
        }
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(JsonType::value_t::array); }
    bool end_array() { return Close(); }

    // The member of this name (a name given twice keeps its first place and its last value).
    // Growing moves the members: the map's own growth would copy every value with all it holds,
    // as its elements' names are const.
    template <class Members>
    static JsonType& MemberOf(Members& members, const String& name) {
        for (auto& member : members) {
            if (member.first == name) {
                return member.second;
            }
        }
        if (members.size() == members.capacity()) {
            Members grown;
            grown.reserve(members.empty() ? 4 : 2 * members.size());
            for (auto& member : members) {
                grown.emplace_back(member.first, std::move(member.second));
            }
            members.swap(grown);
        }
        return members.emplace_back(name, nullptr).second;
    }
    // Where the next value goes: the root, the end of the open array, or the member just named.
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& failure) {
        throw failure;
    }

private:
    template <class Value>
    JsonType* Place(Value&& value) {
        if (open_.empty()) {
            *root_ = JsonType(std::forward<Value>(value));
            return root_;
        }
        if (open_.back()->is_array()) {
            open_.back()->emplace_back(std::forward<Value>(value));
            return &open_.back()->back();
        }
        *member_ = JsonType(std::forward<Value>(value));
        return member_;
    }
    template <class Value>
    bool Add(Value&& value) {
        if (skipped_ == 0) {
            Place(std::forward<Value>(value));
        }
        return true;
    }
    bool Open(typename JsonType::value_t type) {
        if (skipped_ > 0 || static_cast<int>(open_.size()) >= maxDepth_) {
            *tooDeep_ = true;
            ++skipped_;
            return true;
        }
        open_.push_back(Place(type));
        return true;
    }
    bool Close() {
        if (skipped_ > 0) {
            --skipped_;
        } else {
            open_.pop_back();
        }
        return true;
    }

    JsonType* root_;
    int maxDepth_;
    bool* tooDeep_;
    std::vector<JsonType*> open_;
    JsonType* member_ = nullptr;
    // Containers opened past the limit and not yet closed: nothing in them is built.
    int skipped_ = 0;
};

}  // namespace Engine
