// The environment's native helpers, present only while the bootstrap modules load.
export const native = globalThis.__quarxNative;
