"""Drawing, packing and writing helpers shared by the interface art generators."""
