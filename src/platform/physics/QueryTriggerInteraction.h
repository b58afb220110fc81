#pragma once
// Whether a scene query reports trigger colliders: as Physics::queriesHitTriggers says
// (UseGlobal), never (Ignore) or always (Collide). Passed by value to the queries.

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };
