-- Light sequencer: a state machine that runs red -> green -> yellow -> red
-- for each request.
library ieee;
use ieee.std_logic_1164.all;

entity traffic is
  port (
    clk   : in  std_logic;
    rst   : in  std_logic;
    go    : in  std_logic;
    busy  : out std_logic;
    light : out std_logic_vector(1 downto 0));
end entity;

architecture fsm of traffic is
  type state_t is (red, green, yellow);
  signal state : state_t;
begin
  process (clk)
  begin
    if rising_edge(clk) then
      if rst = '1' then
        state <= red;
      else
        case state is
          when red    => if go = '1' then state <= green; end if;
          when green  => state <= yellow;
          when yellow => state <= red;
        end case;
      end if;
    end if;
  end process;

  busy  <= '0' when state = red else '1';
  light <= "00" when state = red else
           "01" when state = green else
           "10";
end architecture;
