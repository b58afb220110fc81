/*
 * Turns the order of callbacks across several objects into one string a test can compare. Each
 * callback appends a tagged entry to a single list shared by the whole process, so entries from
 * earlier steps or tests stay until Clear is called.
 */
#pragma once
// A component that writes every lifecycle callback into a shared journal.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

template <class T> class TypeBuilder;

struct Journal {
    static std::vector<std::string>& lines() {
        static std::vector<std::string> l;
        return l;
    }
    static void Add(const std::string& s) { lines().push_back(s); }
    static void Clear() { lines().clear(); }
    // Puts a space before each entry but the first: "a.Awake" and "a.Start" give "a.Awake
    // a.Start".
    static std::string Joined() {
        std::string out;
        for (auto& l : lines()) out += (out.empty() ? "" : " ") + l;
        return out;
    }
};

class Recorder : public Component {
public:
    void Awake() override { Journal::Add(Tag() + ".Awake"); }
    void OnEnable() override { Journal::Add(Tag() + ".OnEnable"); }
    void Start() override { Journal::Add(Tag() + ".Start"); }
    void Update() override { Journal::Add(Tag() + ".Update"); }
    void LateUpdate() override { Journal::Add(Tag() + ".LateUpdate"); }
    void OnDisable() override { Journal::Add(Tag() + ".OnDisable"); }
    void OnDestroy() override { Journal::Add(Tag() + ".OnDestroy"); }
    void Ping() { Journal::Add(Tag() + ".Ping"); }
    static void Describe(TypeBuilder<Recorder>& type);
    std::string label;

private:
    // Evaluated at each callback, so changing the label or the object's name affects later entries
    // only.
    std::string Tag() const { return label.empty() ? gameObject()->name() : label; }
};
