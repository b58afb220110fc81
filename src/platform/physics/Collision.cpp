/*
 * Gives range-checked access to the points of a collision.
 */
#include "platform/physics/Collision.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

const ContactPoint& Collision::GetContact(int index) const {
    if (index >= 0 && index < contactCount()) return contacts[static_cast<size_t>(index)];
    Log::Error("Collision.GetContact: index " + std::to_string(index) + " of " +
               std::to_string(contactCount()) + " points");
    // Static, so that the reference returned for a bad index stays valid after the call.
    static const ContactPoint none;
    return none;
}
