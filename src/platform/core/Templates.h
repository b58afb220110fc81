#pragma once
// The library of object templates: originals described under assets/ (a template at
// resource path "Prefabs/Ship" is the file Prefabs/Ship.prefab.json), built once on first
// use and kept inert for the process; Object::Instantiate copies them into the scene.
#include <string>

class GameObject;

class Templates {
public:
    // The template at this resource path, or none (logged) when there is none or it
    // does not parse.
    static GameObject* Get(const std::string& path);
    // The same for a template that content may leave out: none, and nothing logged, when
    // there is no file for it. A template already built is found without asking the disk.
    static GameObject* Find(const std::string& path);
    // A new inert copy of the template at this path, as Object::CopyInert makes of its
    // original, or none (logged as Get logs). Until the original is built it is not built
    // for this: the copy is built straight from the template's document, which is kept for
    // the next copy.
    static GameObject* MakeInstance(const std::string& path);
    // Forgets every template (tests).
    static void Clear();
};
