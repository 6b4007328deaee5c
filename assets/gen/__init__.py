"""Makers of the book's pictures, sounds and fonts."""
